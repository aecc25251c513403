#include "platform/sdl/font_metrics.h"

#include <algorithm>

#include "platform/sdl/text_lines.h"

namespace lapswap {

TextExtent FontMetrics::Measure(const std::string& text, int pointSize, bool bold, int wrapWidth) {
  if (text.empty()) return {};
  TTF_Font* font = fonts_->Face(bold, pointSize);
  std::string lines = BreakLines(font, text, wrapWidth);
  // Rendered as the renderer renders it, so the size is the drawn one.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) return {};
  TextExtent extent{static_cast<float>(surface->w), static_cast<float>(surface->h),
                    1 + static_cast<int>(std::count(lines.begin(), lines.end(), '\n'))};
  SDL_FreeSurface(surface);
  return extent;
}

}  // namespace lapswap
