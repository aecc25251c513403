// The picture a window shows from the moment it opens until the game's first
// scene has its art: a vertical gradient in the game's colours with the
// title in the middle. Drawn with SDL alone, in a few milliseconds (more on a
// machine whose graphics driver has made no shaders yet: see splash.cpp).
#pragma once

#include <SDL.h>

#include <string>

#include "engine/math.h"

namespace lapswap {

class FontSet;

/// The splash's colours and title; the game gives its own (the window layer knows no palette).
struct SplashLook {
  Color top, bottom, title;
  std::string text;
};

/// Draws `look` over the whole output of `renderer` and presents it.
void PresentSplash(SDL_Renderer* renderer, FontSet& fonts, const SplashLook& look);

}  // namespace lapswap
