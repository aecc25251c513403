// Draws what the world's render model says through an SDL_Renderer: the
// main camera's background, sprites and world text sorted by sortingOrder,
// then every screen-space canvas. Knows nothing of the game.
#pragma once

#include <SDL.h>

#include "platform/sdl/font_set.h"
#include "platform/sdl/sprite_texture_cache.h"
#include "platform/sdl/text_texture_cache.h"

namespace lapswap {

class World;

class WorldRenderer {
 public:
  /// Draws into `renderer` (whose output must be world.screen in pixels);
  /// neither is owned.
  WorldRenderer(SDL_Renderer* renderer, FontSet& fonts);

  /// Clears the target and draws one frame of `world`; does not present.
  void Draw(World& world);

 private:
  void DrawWorldSpace(World& world);
  void DrawCanvases(World& world);

  SDL_Renderer* renderer_;
  FontSet* fonts_;
  SpriteTextureCache sprites_;
  TextTextureCache texts_;
};

}  // namespace lapswap
