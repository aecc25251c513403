#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/world.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/world_renderer.h"

namespace lapswap {

bool RenderScreenshot(World& world, const std::string& pngPath, std::string* error) {
  auto fail = [error](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  const int w = world.screen.width, h = world.screen.height;
  if (w <= 0 || h <= 0) return fail("the picture size must be positive");
  std::string fontError;
  std::unique_ptr<FontSet> fonts = FontSet::Load(&fontError);
  if (!fonts) return fail(fontError);

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) return fail("not enough memory for a " + std::to_string(w) + "x" + std::to_string(h) + " screenshot");
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  bool ok = renderer != nullptr;
  if (ok) {
    {
      WorldRenderer drawer(renderer, *fonts);  // its textures go before the renderer
      drawer.Draw(world);
      SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!ok) fail("cannot write " + pngPath + ": " + IMG_GetError());
  } else {
    fail(std::string("cannot draw offscreen: ") + SDL_GetError());
  }
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace lapswap
