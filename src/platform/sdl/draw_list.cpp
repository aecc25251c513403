/*
 * Builds drawing commands with the pixel bounds they may touch, compares them and plays them
 * through SDL. The factories fill in geometry, texture and bounds but leave the sprite and text
 * serial at their defaults, and SameAs compares those too. Execute takes what it draws from the
 * command alone, so a list can be replayed as long as its textures live.
 */
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lapswap {
namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must be given in
// order round the outline.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

// A pixel's centre inside the shape marks it; a pixel's margin each way also
// covers a renderer that rounds its rectangles to whole pixels.
SDL_Rect Enclosing(float left, float top, float right, float bottom) {
  // Left 10.2 and right 20.5 give x0 = 9 and x1 = 22, a width of 13.
  int x0 = static_cast<int>(std::floor(left)) - 1, y0 = static_cast<int>(std::floor(top)) - 1;
  int x1 = static_cast<int>(std::ceil(right)) + 1, y1 = static_cast<int>(std::ceil(bottom)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Enclosing(const SDL_FRect& r) { return Enclosing(r.x, r.y, r.x + r.w, r.y + r.h); }

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

DrawCommand DrawCommand::Quad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]) {
  DrawCommand c;
  c.kind = Kind::kQuad;
  c.texture = texture;
  std::memcpy(c.v, corners, sizeof c.v);
  // A turned or mirrored quad can have any corner leftmost or topmost, so all four are searched.
  float left = corners[0].position.x, right = left, top = corners[0].position.y, bottom = top;
  for (const SDL_Vertex& v : corners) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  c.bounds = Enclosing(left, top, right, bottom);
  return c;
}

DrawCommand DrawCommand::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color modulation) {
  DrawCommand c;
  c.kind = Kind::kCopy;
  c.texture = texture;
  // Without a source the width stays 0, which Execute takes as the whole texture.
  if (src) c.src = *src;
  c.dst = dst;
  c.color = modulation;
  c.bounds = Enclosing(dst);
  return c;
}

DrawCommand DrawCommand::Fill(const SDL_FRect& dst, SDL_Color color) {
  DrawCommand c;
  c.kind = Kind::kFill;
  c.dst = dst;
  c.color = color;
  c.bounds = Enclosing(dst);
  return c;
}

bool DrawCommand::SameAs(const DrawCommand& o) const {
  // The kind must match before the switch, which reads only the fields that kind uses. A new text
  // texture may get the address of a freed one, and then only the serial tells them apart.
  if (kind != o.kind || texture != o.texture || sprite != o.sprite || textSerial != o.textSerial) return false;
  switch (kind) {
    case Kind::kQuad:
      // Bytes are compared rather than float values, so 0 and -0 count as different; that errs
      // towards drawing again.
      return std::memcmp(v, o.v, sizeof v) == 0;
    case Kind::kCopy:
      if (std::memcmp(&src, &o.src, sizeof src) != 0) return false;
      break;
    case Kind::kFill:
      break;
  }
  return std::memcmp(&dst, &o.dst, sizeof dst) == 0 && SameColor(color, o.color);
}

void DrawCommand::Execute(SDL_Renderer* renderer) const {
  switch (kind) {
    case Kind::kQuad:
      SDL_RenderGeometry(renderer, texture, v, 4, kQuadIndices, 6);
      return;
    case Kind::kCopy:
      // Modulation belongs to the texture, not to the call. It is set here and put back after the
      // copy, or the next command using this texture would inherit the tint.
      SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(texture, color.a);
      SDL_RenderCopyF(renderer, texture, src.w > 0 ? &src : nullptr, &dst);
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
      return;
    case Kind::kFill:
      // SDL's draw blend mode starts as none, which would write the colour without regard to its
      // alpha.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(renderer, &dst);
      return;
  }
}

void DrawList::Clear(int screenWidth, int screenHeight, SDL_Color backgroundColor) {
  width = screenWidth;
  height = screenHeight;
  background = backgroundColor;
  // Destroying the commands lets go of the sprites they held, while the vector keeps its capacity
  // for the next frame.
  commands.clear();
  worldCount = 0;
}

}  // namespace lapswap
