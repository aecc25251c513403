#include "platform/sdl/window_icon.h"

#include <cstring>

namespace lapswap {

SDL_Surface* MakeWindowIcon(const Sprite& icon) {
  // Sprite pixels are the bytes R, G, B, A: SDL's RGBA32.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < icon.height; ++y)
    std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, icon.pixels.data() + static_cast<size_t>(y) * icon.width,
                static_cast<size_t>(icon.width) * 4);
  return s;
}

}  // namespace lapswap
