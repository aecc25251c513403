#include <cmath>
#include <limits>

#include "lanes/cr_spline.h"
#include "lanes_fixture.h"

namespace lapswap {
namespace {

const std::vector<Vec3> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<Vec3> kOther = {{0, 0, 1}, {-5, 0, 1}, {-5, -5, 1}, {0, -5, 1}};

TEST_F(LanesTest, EachLaneIsSetOnceAndOtherIndexesAreIgnored) {
  lanes.SetPath(1, MakePath(kSquare));
  lanes.SetPath(1, MakePath(kOther));
  lanes.SetPath(3, MakePath(kOther));
  lanes.SetPath(0, MakePath(kOther));

  ASSERT_NE(lanes.path1(), nullptr);
  EXPECT_EQ(*lanes.path1(), kSquare);
  EXPECT_EQ(lanes.path2(), nullptr);

  lanes.SetPath(2, MakePath(kOther));
  lanes.SetPath(2, MakePath(kSquare));
  ASSERT_NE(lanes.path2(), nullptr);
  EXPECT_EQ(*lanes.path2(), kOther);
  EXPECT_EQ(*lanes.path1(), kSquare);
}

TEST_F(LanesTest, LaneKeepsThePathsArray) {
  auto points = std::make_shared<std::vector<Vec3>>(kSquare);
  lanes.SetPath(1, Spline::Path(points));
  EXPECT_EQ(lanes.path1(), points.get());
}

TEST_F(LanesTest, AbsentOrEmptyLaneGivesTheOrigin) {
  ExpectNear(CRSpline::HalvoryInterp(lanes, 1, 0.3f), {0, 0, 0});
  lanes.SetPath(1, Spline::Path());
  ASSERT_NE(lanes.path1(), nullptr);
  EXPECT_TRUE(lanes.path1()->empty());
  ExpectNear(CRSpline::HalvoryInterp(lanes, 1, 0.3f), {0, 0, 0});
}

struct LanePointCase {
  float t;
  Vec3 expected;
};

class FourPointLaneTest : public LanesTest, public ::testing::WithParamInterface<LanePointCase> {};

TEST_P(FourPointLaneTest, PointAtParameter) {
  lanes.SetPath(1, MakePath(kSquare));
  ExpectNear(CRSpline::HalvoryInterp(lanes, 1, GetParam().t), GetParam().expected);
}

// t = k/4 lies on point (k + 1) mod 4; halfway along the first segment the curve
// bulges outside the square: (-P0 + 9 P1 + 9 P2 - P3) / 16.
INSTANTIATE_TEST_SUITE_P(Lane, FourPointLaneTest,
                         ::testing::Values(LanePointCase{0.0f, kSquare[1]}, LanePointCase{0.25f, kSquare[2]},
                                           LanePointCase{0.5f, kSquare[3]}, LanePointCase{0.75f, kSquare[0]},
                                           LanePointCase{1.0f, kSquare[1]}, LanePointCase{0.125f, {11.25f, 5}}));

TEST_F(LanesTest, EveryIndexButOneReadsLaneTwo) {
  lanes.SetPath(1, MakePath(kSquare));
  lanes.SetPath(2, MakePath(kOther));
  ExpectNear(CRSpline::HalvoryInterp(lanes, 1, 0.25f), kSquare[2]);
  for (int index : {2, 5, 0, -1}) {
    SCOPED_TRACE(index);
    ExpectNear(CRSpline::HalvoryInterp(lanes, index, 0.25f), kOther[2]);
  }
}

TEST_F(LanesTest, ParameterBelowZeroStaysOnTheFirstSegment) {
  lanes.SetPath(1, MakePath(kSquare));
  // Just below zero the first segment is extended backwards, close to its start;
  // far below zero or NaN the point is meaningless but the lane is never read
  // outside its points.
  ExpectNear(CRSpline::HalvoryInterp(lanes, 1, -1e-6f), kSquare[1], 1e-3f);
  const Vec3 farBelow = CRSpline::HalvoryInterp(lanes, 1, -0.3f);
  EXPECT_TRUE(std::isfinite(farBelow.x) && std::isfinite(farBelow.y));
  CRSpline::HalvoryInterp(lanes, 1, std::numeric_limits<float>::quiet_NaN());
}

TEST_F(LanesTest, EasedLanePointUsesTheEasedParameter) {
  lanes.SetPath(1, MakePath(kSquare));
  // Quadratic ease-in of 0.5 is 0.25, which lies on P2.
  ExpectNear(lanes.HalvoryInterp(1, 0.5f, EasingType::Quadratic, true, false), kSquare[2]);
  // Parameters are clamped first: 1.5 reads as 1, on P1.
  ExpectNear(lanes.HalvoryInterp(1, 1.5f, EasingType::Linear, true, true), kSquare[1]);
}

}  // namespace
}  // namespace lapswap
