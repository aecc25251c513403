// Shows a window drawn by a software OpenGL rasterizer (Mesa's llvmpipe,
// softpipe) by copying only the changed parts of its back buffer to the
// window (GLX_MESA_copy_sub_buffer) instead of swapping. The back buffer is
// not swapped, so it keeps the last frame: a frame need only draw what
// changed, and show only that. Where every pixel costs the processor this
// spares most of a frame. Elsewhere (a GPU, whose swaps wait for the display
// and cost little; EGL; a browser) there is none, and frames are drawn whole
// and presented as usual.
//
// The driver sizes its back buffer to the window at the first drawing after
// a swap, and a copy must stay inside it. So a frame of a new size is
// swapped; the next one, drawn whole, is copied once the window is known to
// have had that size since.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/world_renderer.h"

namespace lapswap {

class SubBufferPresenter {
 public:
  /// A presenter for `renderer`'s window, or nullptr when its renderer is not
  /// a software rasterizer behind GLX that can copy parts of its back buffer.
  static std::unique_ptr<SubBufferPresenter> Create(SDL_Renderer* renderer);
  ~SubBufferPresenter();

  /// Whether the back buffer holds the last presented frame, for the next Draw.
  bool holdsLastFrame() const { return holdsLastFrame_; }
  /// Shows what the last Draw changed on the back buffer, or all of it
  /// after ShowAllNext. Copies wait for no display.
  void Present(const DrawnArea& drawn);
  /// The window lost some of its picture (uncovered, shown again, resized):
  /// the next Present shows the whole back buffer.
  void ShowAllNext() { showAll_ = true; }

 private:
  struct Glx;
  SubBufferPresenter(SDL_Renderer* renderer, std::unique_ptr<Glx> glx);

  SDL_Renderer* renderer_;
  std::unique_ptr<Glx> glx_;
  bool showAll_ = true;
  bool holdsLastFrame_ = false;
  /// The back buffer's size while known (0: not since the last swap).
  int bufferWidth_ = 0, bufferHeight_ = 0;
};

}  // namespace lapswap
