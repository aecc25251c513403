// A screen-sized picture of what stays still: the background and the first
// world quads that drew exactly the same in the previous frame (a track's big
// band under everything that moves), drawn once into a texture and from then
// on copied whole, which costs a fraction of drawing them again. The picture
// is the same to the pixel: the layer is drawn as the screen would be, and
// copied 1:1 without blending.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/draw_list.h"

namespace lapswap {

class StillLayer {
 public:
  /// Draws through `renderer` (not owned), when it can draw into textures.
  explicit StillLayer(SDL_Renderer* renderer);
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;
  ~StillLayer();

  /// Covers the target with the background and the leading world commands
  /// of `now` that `last` drew the same (text excepted: its cache makes it
  /// afresh), through the layer, and returns how many of `now`'s commands that
  /// drew; 0 when the layer does not pay off, the target then untouched.
  size_t Draw(const DrawList& now, const DrawList& last);
  /// Frees the layer's texture.
  void Drop();

 private:
  bool Bake(const DrawList& now, size_t count);

  SDL_Renderer* renderer_;
  bool supported_;
  SDL_Texture* texture_ = nullptr;
  /// What the layer holds: its size, the background and these commands.
  DrawList held_;
};

}  // namespace lapswap
