// The picture floor: the game's window drawing one opaque texture the size of
// the window each frame, the least a game that shows a picture can cost.
#include <vector>

#include "floor_window.h"

int main(int argc, char** argv) {
  SDL_Texture* picture = nullptr;
  int result = lapswap::floor::Run(
      argc, argv,
      [&picture](SDL_Renderer* renderer, int w, int h) {
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                0xFF000000u | static_cast<Uint32>((x * 255 / w) << 16 | (y * 255 / h) << 8 | 0x60);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
      },
      [&picture](SDL_Renderer* renderer) { SDL_RenderCopy(renderer, picture, nullptr, nullptr); });
  if (picture) SDL_DestroyTexture(picture);
  return result;
}
