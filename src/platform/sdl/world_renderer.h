// Draws what the world's render model says through an SDL_Renderer: the
// main camera's background, sprites and world text sorted by sortingOrder,
// then every screen-space canvas. Knows nothing of the game.
//
// A window's renderer may keep a still layer: the background and the first
// sprites in drawing order that drew exactly the same in the previous frame
// (a track's big band under everything that moves), drawn once into a
// texture of the screen's size and from then on copied whole, which costs a
// fraction of drawing them again. The picture is the same to the pixel: the
// layer is drawn as the screen would be, and copied 1:1 without blending.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/font_set.h"
#include "platform/sdl/sprite_texture_cache.h"
#include "platform/sdl/text_texture_cache.h"

namespace lapswap {

class World;

class WorldRenderer {
 public:
  /// Draws into `renderer` (whose output must be world.screen in pixels);
  /// neither is owned.
  WorldRenderer(SDL_Renderer* renderer, FontSet& fonts, bool keepStillLayer = false);
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;
  ~WorldRenderer();

  /// Clears the target and draws one frame of `world`; does not present.
  void Draw(World& world);

 private:
  /// One world-space item as drawn: a textured quad.
  struct Quad {
    SDL_Texture* texture;
    SDL_Vertex v[4];
    /// The sprite drawn, held while a layer shows it; none for text, which is never kept.
    SpritePtr sprite;
    bool SameAs(const Quad& o) const;
  };
  void DrawWorldSpace(World& world);
  void DrawCanvases(World& world);
  /// Draws quads_ over the cleared screen, the still ones through the layer when it can.
  void DrawQuads(SDL_Color background);
  /// Draws the background and the first `count` quads into the layer; false when the renderer cannot.
  bool BakeLayer(SDL_Color background, size_t count, int width, int height);
  void DropLayer();

  SDL_Renderer* renderer_;
  bool keepStillLayer_;
  /// This frame's quads and the previous frame's, kept to reuse their storage.
  std::vector<Quad> quads_, lastQuads_;
  SDL_Texture* layer_ = nullptr;
  int layerWidth_ = 0, layerHeight_ = 0;
  SDL_Color layerBackground_{};
  /// What the layer holds: the background and these quads.
  std::vector<Quad> layerQuads_;
  FontSet* fonts_;
  SpriteTextureCache sprites_;
  TextTextureCache texts_;
};

}  // namespace lapswap
