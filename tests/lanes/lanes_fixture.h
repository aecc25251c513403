// Lanes are process-wide: every lane test starts and ends with both lanes absent.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lanes/spline.h"

namespace lapswap {

class LanesTest : public ::testing::Test {
 protected:
  void SetUp() override { Spline::ResetLanesForTesting(); }
  void TearDown() override { Spline::ResetLanesForTesting(); }

  static Spline::Path MakePath(std::vector<Vec3> points) {
    return Spline::Path(std::make_shared<std::vector<Vec3>>(std::move(points)));
  }
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace lapswap
