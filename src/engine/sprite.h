// A picture in memory: RGBA pixels with a pivot and a pixels-per-unit scale.
// Our art is drawn into these at start-up; backends upload them by id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace lapswap {

/// How much of a picture's width and height, from each side, content placed
/// on it (labels, controls) keeps clear of: its shadow, rim and rounded ends.
/// Fractions of the picture, so they stretch with it.
struct SpriteInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
};

struct Sprite {
  std::string name;
  int width = 0;   ///< pixels
  int height = 0;  ///< pixels
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  ///< fraction of the size, from the bottom-left
  SpriteInsets contentInsets;
  /// Row-major from the top row, 0xAABBGGRR (bytes R, G, B, A), straight alpha.
  std::vector<uint32_t> pixels;
  /// Unique per sprite, so a backend can cache its texture.
  uint64_t id = NextId();

  /// Size in world units at scale 1.
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  static uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace lapswap
