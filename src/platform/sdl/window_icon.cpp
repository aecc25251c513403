#include "platform/sdl/window_icon.h"

#include <algorithm>
#include <cmath>

namespace lapswap {
namespace {

// Coverage of a pixel by a disc of radius `r`, with a one-pixel soft rim.
float Coverage(float distance, float r) { return std::clamp(r - distance + 0.5f, 0.0f, 1.0f); }

}  // namespace

SDL_Surface* MakeWindowIcon() {
  constexpr int kSize = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const float c = kSize * 0.5f;
  for (int y = 0; y < kSize; ++y) {
    auto* row = reinterpret_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < kSize; ++x) {
      float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
      float outer = Coverage(d, c - 1);    // dark ring
      float inner = Coverage(d, c - 9);    // warm body
      Uint8* p = row + x * 4;
      p[0] = static_cast<Uint8>(std::lround(40 + (255 - 40) * inner));
      p[1] = static_cast<Uint8>(std::lround(44 + (176 - 44) * inner));
      p[2] = static_cast<Uint8>(std::lround(60 + (32 - 60) * inner));
      p[3] = static_cast<Uint8>(std::lround(255 * outer));
    }
  }
  return s;
}

}  // namespace lapswap
