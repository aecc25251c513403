// Every lane test starts with two lanes of its own, both absent.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lanes/spline.h"

namespace lapswap {

class LanesTest : public ::testing::Test {
 protected:
  static Spline::Path MakePath(std::vector<Vec3> points) {
    return Spline::Path(std::make_shared<std::vector<Vec3>>(std::move(points)));
  }

  Spline lanes;
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace lapswap
