// Draws what the world's render model says through an SDL_Renderer: the
// main camera's background, sprites and world text sorted by sortingOrder,
// then every screen-space canvas. Knows nothing of the game.
//
// A window's renderer may keep a still layer (still_layer.h). Each frame is
// first made into a list of draw commands (draw_list.h); a target known to
// hold the previous frame gets only the rectangles where the list changed
// drawn again (damage.h), each cleared to the background and drawn by every
// command over it in order, the same pixels as a whole frame.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/sprite_texture_cache.h"
#include "platform/sdl/still_layer.h"
#include "platform/sdl/text_texture_cache.h"

namespace lapswap {

class World;

/// What a Draw changed on its target: all of it, or these rectangles (SDL
/// pixels, origin top-left; none when the frame drew as the last one).
struct DrawnArea {
  bool all = true;
  std::vector<SDL_Rect> rects;
};

class WorldRenderer {
 public:
  /// Draws into `renderer` (whose output must be world.screen in pixels);
  /// neither is owned.
  WorldRenderer(SDL_Renderer* renderer, FontSet& fonts, bool keepStillLayer = false);
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  /// Draws one frame of `world`; does not present. With
  /// `targetHoldsLastFrame` (the target still shows this renderer's previous
  /// frame, untouched) only what changed is drawn again; otherwise all.
  DrawnArea Draw(World& world, bool targetHoldsLastFrame = false);

 private:
  void ListWorldSpace(World& world);
  void ListCanvases(World& world);
  void DrawAll();
  void DrawRects(const std::vector<SDL_Rect>& rects);

  SDL_Renderer* renderer_;
  bool keepStillLayer_;
  /// This frame's commands and the last drawn frame's.
  DrawList list_, lastList_;
  FontSet* fonts_;
  SpriteTextureCache sprites_;
  TextTextureCache texts_;
  StillLayer layer_;
  /// This frame's canvas commands while the world's are listed.
  std::vector<DrawCommand> canvasCommands_;
  /// The scene last drawn, by World::scenesLoaded.
  uint64_t drawnScene_ = 0;
};

}  // namespace lapswap
