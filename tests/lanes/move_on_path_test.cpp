#include <cmath>

#include "lanes/cr_spline.h"
#include "lanes_fixture.h"

namespace lapswap {
namespace {

// Lane samples at a factor of 4 are the square's corners: t = 0, 0.25, 0.5, 0.75, 1
// lie on P1, P2, P3, P0, P1, joined by chords of length 10.
const std::vector<Vec3> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
constexpr float kFactor = 4;

struct StepCase {
  const char* name;
  Vec3 start;
  float pathPosition;
  float budget;
  Vec3 expectedPosition;
  float expectedPathPosition;
};

class MoveOnPathTest : public LanesTest, public ::testing::WithParamInterface<StepCase> {
 protected:
  void SetUp() override {
    LanesTest::SetUp();
    lanes.SetPath(1, MakePath(kSquare));
  }
};

TEST_P(MoveOnPathTest, Step) {
  const StepCase& c = GetParam();
  float pathPosition = c.pathPosition;
  Quat rotation;
  // The budget is speed times dt: split it to check both take part.
  const Vec3 position = lanes.MoveOnPath(1, c.start, pathPosition, rotation, c.budget * 2, kFactor, EasingType::Linear,
                                         true, true, 0.5f);
  ExpectNear(position, c.expectedPosition);
  EXPECT_FLOAT_EQ(pathPosition, c.expectedPathPosition);

  // The runner's local +y faces the way it went, or +x when it stayed put.
  const Vec3 travel = (position - c.start).Normalized();
  const Vec3 facing = travel == Vec3{} ? Vec3{1, 0, 0} : travel;
  ExpectNear(rotation * Vec3{0, 1, 0}, facing);
}

INSTANTIATE_TEST_SUITE_P(
    Lane, MoveOnPathTest,
    ::testing::Values(
        // Less than the distance to the goal: exactly the budget towards it, goal kept.
        StepCase{"ShortOfTheGoal", {10, 0}, 0.25f, 3, {10, 3}, 0.25f},
        StepCase{"ShortOfTheGoalOffTheLane", {12, 1}, 0.25f, 1, Vec3{12, 1} + Vec3{-2, 9}.Normalized(), 0.25f},
        // Reaching a sample moves the goal on by 1 / factor and spends the rest.
        StepCase{"PastOneSample", {10, 0}, 0.25f, 15, {5, 10}, 0.5f},
        StepCase{"ExactlyOnASample", {10, 0}, 0.25f, 10, {10, 10}, 0.5f},
        // Standing on the goal costs nothing: the next sample becomes the goal.
        StepCase{"StartingOnTheGoal", {10, 0}, 0, 4, {10, 4}, 0.25f},
        StepCase{"WholeLap", {10, 0}, 0, 1000, {10, 0}, 1},
        // At the end the runner only closes in on the end point.
        StepCase{"AtTheEndShort", {0, 10}, 1, 5, Vec3{0, 10} + Vec3{10, -10}.Normalized() * 5, 1},
        StepCase{"AtTheEndArrives", {0, 10}, 1, 100, {10, 0}, 1},
        StepCase{"PositionAboveOneIsClamped", {0, 10}, 1.4f, 100, {10, 0}, 1},
        StepCase{"PositionBelowZeroIsClamped", {10, 0}, -0.5f, 4, {10, 4}, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanesTest, ZeroSpeedStaysAndFacesMinusNinety) {
  lanes.SetPath(1, MakePath(kSquare));
  float pathPosition = 0.25f;
  Quat rotation;
  const Vec3 position = lanes.MoveOnPath(1, {10, 2}, pathPosition, rotation, 0, kFactor, EasingType::Linear, true, true,
                                         0.02f);
  ExpectNear(position, {10, 2});
  EXPECT_EQ(pathPosition, 0.25f);
  const Quat expected = Quat::Euler(0, 0, -90);
  EXPECT_NEAR(rotation.w, expected.w, 1e-6f);
  EXPECT_NEAR(rotation.x, expected.x, 1e-6f);
  EXPECT_NEAR(rotation.y, expected.y, 1e-6f);
  EXPECT_NEAR(rotation.z, expected.z, 1e-6f);
}

TEST_F(LanesTest, FactorThatCannotAdvanceEndsTheStepOnTheGoal) {
  lanes.SetPath(1, MakePath(kSquare));
  for (float factor : {-4.0f, 1e12f}) {
    SCOPED_TRACE(factor);
    float pathPosition = 0.5f;
    Quat rotation;
    const Vec3 position = lanes.MoveOnPath(1, {10, 5}, pathPosition, rotation, 100, factor, EasingType::Linear, true,
                                           true, 1);
    ExpectNear(position, CRSpline::HalvoryInterp(lanes, 1, 0.5f));
    EXPECT_EQ(pathPosition, 0.5f);
  }
}

TEST_F(LanesTest, RunnerSpendsItsWholeBudgetEveryStepUntilTheEnd) {
  lanes.SetPath(1, MakePath(kSquare));
  constexpr float kSmoothness = 100, kSpeed = 3, kDt = 0.02f;
  float chordLength = 0;
  for (int k = 0; k < kSmoothness; ++k) {
    chordLength += Vec3::Distance(CRSpline::HalvoryInterp(lanes, 1, k / kSmoothness),
                                  CRSpline::HalvoryInterp(lanes, 1, (k + 1) / kSmoothness));
  }

  float pathPosition = 0;
  Quat rotation;
  Vec3 position = CRSpline::HalvoryInterp(lanes, 1, 0);
  int steps = 0;
  while (pathPosition < 1 || Vec3::Distance(position, CRSpline::HalvoryInterp(lanes, 1, 1)) > 0) {
    position = lanes.MoveOnPath(1, position, pathPosition, rotation, kSpeed, kSmoothness, EasingType::Linear, true,
                                true, kDt);
    ASSERT_LT(++steps, 10000);
  }
  EXPECT_EQ(steps, static_cast<int>(std::ceil(chordLength / (kSpeed * kDt))));
  ExpectNear(position, kSquare[1]);
}

}  // namespace
}  // namespace lapswap
