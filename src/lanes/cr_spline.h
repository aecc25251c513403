// Points on the two lanes of a Spline, as uniform closed Catmull-Rom loops.
#pragma once

#include "engine/math.h"

namespace lapswap {

class Spline;

class CRSpline {
 public:
  CRSpline() = delete;

  /// The point at loop parameter `t` of `lanes`' lane 1 (`index` 1) or lane 2 (any other
  /// index); the origin while that lane is absent or empty. Each of the n points
  /// starts an equal 1/n share of `t`, and t = k/n lies on point (k + 1) mod n.
  static Vec3 HalvoryInterp(const Spline& lanes, int index, float t);
};

}  // namespace lapswap
