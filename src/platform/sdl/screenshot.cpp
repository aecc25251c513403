/*
 * Draws the world once with a software renderer into a surface in memory, without a window, and
 * saves it as a PNG. Once the surface exists, success and failure both run on to the single
 * SDL_FreeSurface at the end.
 */
#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/world.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/world_renderer.h"

namespace lapswap {

Result<void> RenderScreenshot(World& world, const std::string& pngPath) {
  const int w = world.screen.width, h = world.screen.height;
  if (w <= 0 || h <= 0) return Error{"the picture size must be positive"};
  Result<std::unique_ptr<FontSet>> fonts = FontSet::Load();
  if (!fonts) return Error{fonts.ErrorMessage()};

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) return Error{"not enough memory for a " + std::to_string(w) + "x" + std::to_string(h) + " screenshot"};
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Result<void> written;
  if (renderer) {
    {
      WorldRenderer drawer(renderer, **fonts);  // its textures go before the renderer
      drawer.Draw(world);
      // SDL may hold drawing commands back in a batch; presenting carries them out, so the surface
      // is complete before it is saved.
      SDL_RenderPresent(renderer);
    }
    // The surface is not the renderer's own, so it outlives it and can still be read for the PNG.
    SDL_DestroyRenderer(renderer);
    if (IMG_SavePNG(surface, pngPath.c_str()) != 0) written = Error{"cannot write " + pngPath + ": " + IMG_GetError()};
  } else {
    written = Error{std::string("cannot draw offscreen: ") + SDL_GetError()};
  }
  SDL_FreeSurface(surface);
  return written;
}

}  // namespace lapswap
