#include "platform/sdl/splash.h"

#include <algorithm>

#include "platform/sdl/font_set.h"

namespace lapswap {
namespace {
SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// The title's line height as a share of the shorter side of the window.
constexpr float kTitleShare = 0.14f;
}  // namespace

void PresentSplash(SDL_Renderer* renderer, FontSet& fonts, const SplashLook& look) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
  const SDL_Color top = ToSdl(look.top), bottom = ToSdl(look.bottom);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const SDL_Vertex corners[4] = {{{0, 0}, top, {0, 0}},
                                 {{fw, 0}, top, {0, 0}},
                                 {{0, fh}, bottom, {0, 0}},
                                 {{fw, fh}, bottom, {0, 0}}};
  const int order[6] = {0, 1, 2, 1, 3, 2};
  SDL_SetRenderDrawColor(renderer, bottom.r, bottom.g, bottom.b, 255);
  SDL_RenderClear(renderer);
  SDL_RenderGeometry(renderer, nullptr, corners, 4, order, 6);

  int points = fonts.PointSizeForLineHeight(std::min(fw, fh) * kTitleShare);
  if (SDL_Surface* text = TTF_RenderUTF8_Blended(fonts.Face(true, points), look.text.c_str(), ToSdl(look.title))) {
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text)) {
      SDL_FRect at{(fw - text->w) * 0.5f, (fh - text->h) * 0.5f, static_cast<float>(text->w),
                   static_cast<float>(text->h)};
      SDL_RenderCopyF(renderer, texture, nullptr, &at);
      SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(text);
  }
  SDL_RenderPresent(renderer);
}

}  // namespace lapswap
