// Where a text's lines break: at '\n' and, within a wrap width, between
// words. The renderer draws the lines this gives and the layout check
// measures the same ones, so what is checked is what is drawn.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace lapswap {

/// `text` with a '\n' wherever a line ends: at its own '\n's and, when
/// `wrapWidth` > 0, at the last space that keeps a line within `wrapWidth`
/// pixels in `font`. A word wider than that stays whole, on a line of its own.
std::string BreakLines(TTF_Font* font, const std::string& text, int wrapWidth);

}  // namespace lapswap
