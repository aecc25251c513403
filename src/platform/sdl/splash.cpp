#include "platform/sdl/splash.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/font_set.h"

namespace lapswap {
namespace {
SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// The title's line height as a share of the shorter side of the window.
constexpr float kTitleShare = 0.14f;

/// Rows of the gradient's texture, and its width: neither a power of two.
constexpr int kGradientRows = 5, kGradientWidth = 3;

/// The gradient as a texture of its own, drawn the way the game draws its
/// pictures (an RGBA texture whose sides are not powers of two, filtered
/// linearly, blended): on a machine whose graphics driver has no shaders
/// cached yet, those it makes for the splash serve the first screen too.
SDL_Texture* GradientTexture(SDL_Renderer* renderer, SDL_Color top, SDL_Color bottom) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kGradientWidth,
                                     kGradientRows);
  if (!t) return nullptr;
  Uint8 pixels[kGradientRows][kGradientWidth][4];
  auto mix = [](Uint8 a, Uint8 b, int row) {
    return static_cast<Uint8>(std::lround(a + (b - a) * static_cast<float>(row) / (kGradientRows - 1)));
  };
  const Uint8 from[4] = {top.r, top.g, top.b, 255}, to[4] = {bottom.r, bottom.g, bottom.b, 255};
  for (int y = 0; y < kGradientRows; ++y)
    for (int x = 0; x < kGradientWidth; ++x)
      for (int c = 0; c < 4; ++c) pixels[y][x][c] = mix(from[c], to[c], y);
  SDL_UpdateTexture(t, nullptr, pixels, kGradientWidth * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}
}  // namespace

void PresentSplash(SDL_Renderer* renderer, FontSet& fonts, const SplashLook& look) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
  const SDL_Color top = ToSdl(look.top), bottom = ToSdl(look.bottom);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  SDL_SetRenderDrawColor(renderer, bottom.r, bottom.g, bottom.b, 255);
  SDL_RenderClear(renderer);
  if (SDL_Texture* gradient = GradientTexture(renderer, top, bottom)) {
    // From the first row's centre to the last one's: linear from top to bottom.
    const float u = 0.5f, first = 0.5f / kGradientRows, last = 1 - first;
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex corners[4] = {{{0, 0}, white, {u, first}},
                                   {{fw, 0}, white, {u, first}},
                                   {{0, fh}, white, {u, last}},
                                   {{fw, fh}, white, {u, last}}};
    const int order[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer, gradient, corners, 4, order, 6);
    SDL_DestroyTexture(gradient);
  }

  int points = fonts.PointSizeForLineHeight(std::min(fw, fh) * kTitleShare);
  if (SDL_Surface* text = TTF_RenderUTF8_Blended(fonts.Face(true, points), look.text.c_str(), ToSdl(look.title))) {
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text)) {
      // Filtered as the game's text is, and on whole pixels, where that changes nothing.
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      SDL_FRect at{std::round((fw - text->w) * 0.5f), std::round((fh - text->h) * 0.5f), static_cast<float>(text->w),
                   static_cast<float>(text->h)};
      SDL_RenderCopyF(renderer, texture, nullptr, &at);
      SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(text);
  }
  SDL_RenderPresent(renderer);
}

}  // namespace lapswap
