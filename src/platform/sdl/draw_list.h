// One frame's drawing as a list of commands, made before anything is drawn:
// textured quads of world space, copies and fills of the canvases, each with
// the screen pixels it may touch. Kept from frame to frame, two lists tell
// where the picture changed (damage.h), and any part of the screen can be
// drawn again from the list alone.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/sprite.h"

namespace lapswap {

struct DrawCommand {
  enum class Kind : uint8_t { kQuad, kCopy, kFill };
  Kind kind = Kind::kFill;
  SDL_Texture* texture = nullptr;
  /// The sprite drawn, held while a list names it: its texture lives on, so
  /// no other texture can take its address and pass for it.
  SpritePtr sprite;
  /// A text's texture by the cache's serial (text textures come and go).
  uint64_t textSerial = 0;
  SDL_Vertex v[4]{};                    ///< kQuad, in texture order from the top-left
  SDL_Rect src{};                       ///< kCopy: the part of the texture (w == 0: all of it)
  SDL_FRect dst{};                      ///< kCopy and kFill
  SDL_Color color{255, 255, 255, 255};  ///< kCopy: the texture's modulation; kFill: the colour
  /// Every pixel the command can change lies in here.
  SDL_Rect bounds{};

  static DrawCommand Quad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
  static DrawCommand Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color modulation);
  static DrawCommand Fill(const SDL_FRect& dst, SDL_Color color);

  /// Draws the same pixels as `o` wherever either draws.
  bool SameAs(const DrawCommand& o) const;
  /// Draws it (blended), leaving the texture's modulation at none.
  void Execute(SDL_Renderer* renderer) const;
};

struct DrawList {
  int width = 0, height = 0;
  /// The opaque colour under everything.
  SDL_Color background{0, 0, 0, 255};
  /// World-space quads first, then the canvases' commands, in drawing order.
  std::vector<DrawCommand> commands;
  size_t worldCount = 0;

  void Clear(int screenWidth, int screenHeight, SDL_Color backgroundColor);
};

}  // namespace lapswap
