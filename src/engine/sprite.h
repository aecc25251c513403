// A picture in memory: RGBA pixels with a pivot and a pixels-per-unit scale.
// Our art is sized at start-up and painted when a backend first asks for its
// pixels, so a run that draws nothing paints nothing; backends upload them by
// id and may then let the pixels go.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/packed_pixels.h"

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
  /// Row-major from the top row, 0xAABBGGRR (bytes R, G, B, A), straight
  /// alpha: set at once for a picture made in memory, or left empty for
  /// `paint` to fill (read them through Pixels()).
  mutable std::vector<uint32_t> pixels;
  /// Paints width x height pixels the first time they are asked for; empty
  /// for a picture whose pixels are set at once. Reads nothing but what it
  /// holds, so it may run on another thread (PaintAhead, which may put a
  /// painter of its own in its place).
  mutable std::function<std::vector<uint32_t>()> paint;
  /// For a picture too big to hold whole beside its texture (a track's
  /// band): paints only the rows [first, first + count), as `paint` would.
  /// Empty for the others.
  std::function<std::vector<uint32_t>(int first, int count)> paintRows;
  /// Paints the picture as `paint` would and hands it over packed, for a
  /// backend that keeps pictures packed anyway: set where the pixels wait
  /// packed already (PaintAhead). Empty for the others.
  mutable std::function<PackedPixels()> paintPacked;
  /// Unique per sprite, so a backend can cache its texture.
  uint64_t id = NextId();

  /// Size in world units at scale 1.
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  /// The pixels, painted now if they are not there yet.
  const std::vector<uint32_t>& Pixels() const {
    if (pixels.empty() && paint) pixels = paint();
    return pixels;
  }
  /// Lets painted pixels go once a backend holds its own copy; they are
  /// painted again if asked for. Pixels set at once are kept.
  void ReleasePixels() const {
    if (paint) std::vector<uint32_t>().swap(pixels);
  }
  static uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace lapswap
