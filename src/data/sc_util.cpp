/*
 * Computes checksum terms and interpolated values from its arguments alone, keeping no state.
 */
#include "data/sc_util.h"

#include "data/score_mask.h"

namespace lapswap {

std::int32_t ScUtil::CalcCS(std::int32_t val, std::int32_t index) {
  // Unsigned arithmetic makes the wrap well defined; signed overflow would not be.
  std::uint32_t term = static_cast<std::uint32_t>(val) +
                       static_cast<std::uint32_t>(index) * score_mask::kChecksumMultiplier +
                       score_mask::kChecksumAddend;
  return static_cast<std::int32_t>(term ^ score_mask::kChecksumMask);
}

float ScUtil::Interpolate(float x1, float y1, float x2, float y2, float x) {
  if (x < x1) return y1;
  if (x > x2) return y2;
  // From (0, 10) to (4, 30), x = 1 gives 15.
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

}  // namespace lapswap
