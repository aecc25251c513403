// Packing colours into sprite pixels: 0xAABBGGRR (bytes R, G, B, A in
// memory order), straight alpha, each channel rounded from [0, 1].
#pragma once

#include <cstdint>

#include "engine/math.h"

namespace lapswap {

/// `color` as a sprite pixel, its alpha multiplied by `coverage` (0 to 1),
/// the fraction of the pixel a shape covers.
inline uint32_t PackPixel(Color color, float coverage = 1) {
  auto channel = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
  return channel(color.r) | channel(color.g) << 8 | channel(color.b) << 16 | channel(color.a * coverage) << 24;
}

}  // namespace lapswap
