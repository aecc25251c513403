// Single-precision constants and a lerp that takes doubles, as the easing curves use them.
#pragma once

namespace lapswap {

class MathHelper {
 public:
  MathHelper() = delete;

  static constexpr float Pi = 3.1415927f;
  static constexpr float HalfPi = 1.5707964f;

  static float Lerp(double from, double to, double step) { return static_cast<float>(from + (to - from) * step); }
};

}  // namespace lapswap
