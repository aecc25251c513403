// A counter-clockwise circle of evenly spaced control points, for tests of the
// path tween components. By symmetry control point k sits at distance
// k x length / count, and the forward direction there is the circle's tangent.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/tween/track_path.h"

namespace lapswap::test {

struct CirclePath {
  static constexpr int kPoints = 16;
  static constexpr float kRadius = 5;

  static std::shared_ptr<const TrackPath> Make() {
    std::vector<Vec3> points;
    for (int k = 0; k < kPoints; ++k) {
      float a = AngleOf(k);
      points.push_back({kRadius * std::cos(a), kRadius * std::sin(a), 0});
    }
    Result<TrackPath> path = TrackPath::Build(points);
    EXPECT_TRUE(path) << path.ErrorMessage();
    return path ? std::make_shared<const TrackPath>(*path) : nullptr;
  }
  /// Angle in radians of control point k around the centre.
  static float AngleOf(int k) { return 2 * 3.14159265f * static_cast<float>(k) / kPoints; }
  static Vec3 PointOf(int k) { return {kRadius * std::cos(AngleOf(k)), kRadius * std::sin(AngleOf(k)), 0}; }
  static Vec3 TangentOf(int k) { return {-std::sin(AngleOf(k)), std::cos(AngleOf(k)), 0}; }
};

}  // namespace lapswap::test
