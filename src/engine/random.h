// The world's one seedable random generator (xoshiro128**), so the same seed
// and the same inputs give the same run on every machine.
#pragma once

#include <cstdint>

namespace lapswap {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  /// Uniform on the closed interval between a and b, in either order.
  float Range(float a, float b);
  /// Uniform integer from lo up to hi - 1; lo when hi <= lo.
  int Range(int lo, int hi);
  /// Uniform on [0, 1].
  float Value();

 private:
  uint32_t s_[4];
};

}  // namespace lapswap
