// Small numeric helpers of the player records: one term of the per-track
// checksum, and a clamped linear interpolation.
#pragma once

#include <cstdint>

namespace lapswap {

class ScUtil {
 public:
  ScUtil() = delete;

  /// (val + index * multiplier + addend) XOR mask, wrapping in 32 bits.
  static std::int32_t CalcCS(std::int32_t val, std::int32_t index);
  /// y1 below x1, y2 above x2, the straight line between them otherwise.
  static float Interpolate(float x1, float y1, float x2, float y2, float x);
};

}  // namespace lapswap
