/*
 * Builds closed loops from control points and checks the resulting TrackPath against shapes whose
 * answers are known: circles, a figure-eight and an uneven loop. The tests address the loop by
 * distance along its polyline, looking up points and forward directions and comparing them with
 * circle geometry, finite differences or the samples themselves. Rate bounds and wrapping are
 * checked by dense sweeps. The last tests cover area, bounds, self-crossing and the messages Build
 * gives for points it rejects.
 */
#include "engine/tween/track_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace lapswap {
namespace {

// Starts at (radius, 0) and runs counter-clockwise unless the angle is negated. With 16 points, k
// = 4 is a quarter turn and lands on (0, radius).
std::vector<Vec3> Circle(float radius, int count, bool clockwise = false) {
  std::vector<Vec3> points;
  for (int k = 0; k < count; ++k) {
    const double angle = (clockwise ? -2 : 2) * std::numbers::pi * k / count;
    points.push_back({radius * static_cast<float>(std::cos(angle)), radius * static_cast<float>(std::sin(angle))});
  }
  return points;
}

// Lobes on both sides of the origin, crossing there between control points.
std::vector<Vec3> FigureEight() {
  std::vector<Vec3> points;
  for (int k = 0; k < 12; ++k) {
    // The half step puts the points at 15, 45, 75 degrees and so on, missing 0 and 180, where the
    // curve passes through the origin.
    const double angle = 2 * std::numbers::pi * (k + 0.5) / 12;
    points.push_back(
        {static_cast<float>(4 * std::sin(angle)), static_cast<float>(4 * std::sin(angle) * std::cos(angle))});
  }
  return points;
}

// An uneven loop: long and short sides, a sharp corner and a gentle one.
const std::vector<Vec3> kIrregular = {{0, 0}, {12, 0}, {13, 1}, {13, 6}, {4, 9}, {-1, 5}};

// For points Build accepts: the check is EXPECT because gtest's fatal ASSERT needs a function
// returning void, so a failure is recorded and execution goes on to the dereference.
TrackPath MustBuild(std::vector<Vec3> points) {
  Result<TrackPath> path = TrackPath::Build(std::move(points));
  EXPECT_TRUE(path) << path.ErrorMessage();
  return *path;
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The tolerance is a fraction of the circumference and tightens as points are added: 32 points at
// radius 40 may miss 251.3 by about 0.05.
struct CircleCase {
  float radius;
  int count;
  float relativeTolerance;
};

class CircleLengthTest : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleLengthTest, TotalLengthIsTheCircumference) {
  const CircleCase& c = GetParam();
  const TrackPath path = MustBuild(Circle(c.radius, c.count));
  const float circumference = 2 * std::numbers::pi_v<float> * c.radius;
  EXPECT_NEAR(path.TotalLength(), circumference, circumference * c.relativeTolerance);
  // One segment per control point, the closing one included, and the first sample is not repeated
  // at the end.
  EXPECT_EQ(path.Polyline().size(), static_cast<size_t>(c.count * TrackPath::kSamplesPerSegment));
}

INSTANTIATE_TEST_SUITE_P(Circles, CircleLengthTest,
                         ::testing::Values(CircleCase{1, 8, 5e-3f}, CircleCase{5, 16, 1e-3f},
                                           CircleCase{40, 32, 2e-4f}));

TEST(TrackPathTest, DistanceWrapsWithANonNegativeModulo) {
  const TrackPath path = MustBuild(Circle(5, 16));
  const float length = path.TotalLength();
  struct Case {
    float s, expected;
  };
  // The result lies in [0, length), so length itself gives 0. For -1e-9 adding the length rounds
  // to exactly length in float, which must also come back as 0. For -2 * length - 1 the remainder
  // is -1, giving length - 1. NaN and infinity map to 0.
  for (const Case& c :
       {Case{-1, length - 1}, Case{0, 0}, Case{2.5f, 2.5f}, Case{length, 0}, Case{length + 2.5f, 2.5f},
        Case{-length, 0}, Case{-2 * length - 1, length - 1}, Case{-1e-9f, 0},
        Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{std::numeric_limits<float>::infinity(), 0}}) {
    SCOPED_TRACE(c.s);
    const float wrapped = path.WrapDistance(c.s);
    EXPECT_NEAR(wrapped, c.expected, 1e-4f);
    EXPECT_GE(wrapped, 0);
    EXPECT_LT(wrapped, length);
    // The lookups take unwrapped distances too, including the non-finite ones.
    ExpectNear(path.PointAtDistance(c.s), path.PointAtDistance(wrapped), 1e-5f);
  }
}

TEST(TrackPathTest, PointsLieOnTheCircleAndStartAtTheFirstPoint) {
  const float radius = 5;
  const TrackPath path = MustBuild(Circle(radius, 16));
  ExpectNear(path.PointAtDistance(0), {radius, 0}, 1e-6f);
  // Evenly spaced points split the length evenly: a quarter of the way is the fifth point.
  ExpectNear(path.PointAtDistance(path.TotalLength() / 4), {0, radius}, 1e-3f);
  for (float s = 0; s < path.TotalLength(); s += 0.37f) {
    // Between samples the point lies on a straight chord, slightly inside the circle, hence a
    // tolerance relative to the radius.
    EXPECT_NEAR(path.PointAtDistance(s).Length(), radius, radius * 1e-3f) << s;
  }
}

TEST(TrackPathTest, ForwardIsTheUnitTangentOfIncreasingDistance) {
  const float radius = 5;
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    const TrackPath path = MustBuild(Circle(radius, 16, clockwise));
    for (float s : {0.0f, 1.0f, 7.3f, 20.0f, -3.0f}) {
      SCOPED_TRACE(s);
      const Vec3 p = path.PointAtDistance(s);
      // The tangent is the radius vector turned by 90 degrees: at (5, 0) it is (0, 1)
      // counter-clockwise and (0, -1) clockwise.
      const Vec3 tangent = clockwise ? Vec3{p.y, -p.x} / radius : Vec3{-p.y, p.x} / radius;
      const Vec3 forward = path.ForwardAtDistance(s);
      EXPECT_NEAR(forward.Length(), 1, 1e-5f);
      ExpectNear(forward, tangent, 5e-3f);
    }
  }
}

TEST(TrackPathTest, ForwardFollowsThePointsOnAnUnevenLoop) {
  const TrackPath path = MustBuild(kIrregular);
  const float h = 1e-2f;
  for (float s = 0; s < path.TotalLength(); s += 0.5f) {
    SCOPED_TRACE(s);
    // A central difference over 2 * h stands in for the true direction. At s = 0 the rear point
    // has a negative distance and comes from the end of the loop.
    const Vec3 ahead = (path.PointAtDistance(s + h) - path.PointAtDistance(s - h)).Normalized();
    EXPECT_GT(Vec3::Dot(path.ForwardAtDistance(s), ahead), 0.999f);
    // Moving by a distance moves by that much along the polyline, so a short hop
    // is (almost) that long in a straight line too.
    EXPECT_NEAR(Vec3::Distance(path.PointAtDistance(s), path.PointAtDistance(s + h)), h, 1e-4f);
  }
}

// The rate bounds are upper bounds: no two nearby distances move the point
// or turn the forward direction by more than the bound times their distance
// apart, on a circle, a figure-eight and an uneven loop with a sharp corner.
TEST(TrackPathTest, RateBoundsHoldEverywhereAndAreNotLoose) {
  for (const std::vector<Vec3>& points : {Circle(5, 16), FigureEight(), kIrregular}) {
    const TrackPath path = MustBuild(points);
    ASSERT_TRUE(std::isfinite(path.MaxTurnRate()));
    float pointRate = 0, turnRate = 0;
    const float h = 1e-3f;
    // The step is shorter than h, so successive pairs overlap and no part of the loop goes
    // unmeasured.
    for (float s = 0; s < path.TotalLength(); s += 0.7f * h) {
      const auto [p, f] = path.PointAndForwardAtDistance(s);
      const auto [q, g] = path.PointAndForwardAtDistance(s + h);
      pointRate = std::max(pointRate, Vec3::Distance(p, q) / h);
      turnRate = std::max(turnRate, Vec3::Distance(f, g) / h);
    }
    EXPECT_LE(pointRate, path.MaxPointRate());
    EXPECT_LE(turnRate, path.MaxTurnRate());
    // Within a few times what is seen, or a forecast built on them skips nothing.
    EXPECT_LT(path.MaxPointRate(), 1.1f);
    // The small constant keeps the limit meaningful when the measured turn rate is close to zero.
    EXPECT_LT(path.MaxTurnRate(), 3 * turnRate + 0.01f);
  }
}

// The bound of a stretch holds on every stretch, in either order and across
// the start; it is the bound of the whole loop at most, and on a long
// straight side far below the bound of the sharp corner.
TEST(TrackPathTest, TurnRateBetweenBoundsEveryStretch) {
  for (const std::vector<Vec3>& points : {Circle(5, 16), FigureEight(), kIrregular}) {
    const TrackPath path = MustBuild(points);
    const float h = 1e-3f;
    // Starting at -1 and running up to the length makes some stretches cross the start from either
    // side.
    for (float start = -1; start < path.TotalLength(); start += 0.37f) {
      for (float span : {0.05f, 0.8f, 3.0f}) {
        SCOPED_TRACE(testing::Message() << start << " + " << span);
        const float bound = path.TurnRateBetween(start, start + span);
        EXPECT_EQ(bound, path.TurnRateBetween(start + span, start));
        EXPECT_LE(bound, path.MaxTurnRate());
        // Both ends of a measured pair stay inside the stretch, since the bound says nothing about
        // turning beyond it.
        for (float s = start; s + h <= start + span; s += 3.7f * h)
          ASSERT_LE(Vec3::Distance(path.ForwardAtDistance(s), path.ForwardAtDistance(s + h)) / h, bound) << s;
      }
    }
  }
  const TrackPath path = MustBuild(kIrregular);
  // Distances 5 to 7 fall in the middle of the side from (0, 0) to (12, 0), far from the corners.
  EXPECT_LT(path.TurnRateBetween(5, 7), path.MaxTurnRate() / 10);
  // Half a lap runs through the sharp corner near (12, 0) and (13, 1), so its bound is the one of
  // the whole loop.
  EXPECT_EQ(path.TurnRateBetween(0, path.TotalLength() / 2), path.MaxTurnRate());
  // An end that is not finite names no stretch, and the bound of the whole loop is the answer.
  EXPECT_EQ(path.TurnRateBetween(std::numeric_limits<float>::quiet_NaN(), 1), path.MaxTurnRate());
  EXPECT_EQ(path.TurnRateBetween(1, std::numeric_limits<float>::infinity()), path.MaxTurnRate());
}

// The quick ways round for a distance less than a lap off the loop give the
// very remainder fmod gives.
TEST(TrackPathTest, WrappingIsTheModuloBitForBit) {
  const TrackPath path = MustBuild(kIrregular);
  const float length = path.TotalLength();
  // The reference: fmod keeps the sign of s, so a negative remainder gets the length added, and a
  // tiny one that rounds up to the length becomes 0.
  auto modulo = [length](float s) {
    float wrapped = std::fmod(s, length);
    if (wrapped < 0) wrapped += length;
    return wrapped < length ? wrapped : 0;
  };
  // The sweep covers distances within a lap of the loop as well as those further off, so both the
  // quick ways and the general one are compared.
  for (float s = -2.5f * length; s < 3.5f * length; s += 0.0137f) {
    const float wrapped = path.WrapDistance(s);
    ASSERT_TRUE(SameBits(wrapped, modulo(s))) << s;
  }
  // Edges a sweep would miss. For -length fmod gives negative zero, which is not below 0 and is
  // returned as it is, so a bitwise match needs the same sign of zero.
  for (float s : {-length, -1e-9f, length, 2 * length, std::nextafter(2 * length, 0.0f), std::nextafter(-length, 0.0f)})
    EXPECT_TRUE(SameBits(path.WrapDistance(s), modulo(s))) << s;
}

TEST(TrackPathTest, PassesThroughEveryControlPoint) {
  const TrackPath path = MustBuild(kIrregular);
  for (size_t i = 0; i < kIrregular.size(); ++i) {
    // Sample i * kSamplesPerSegment is control point i exactly, not merely close to it.
    EXPECT_EQ(path.Polyline()[i * TrackPath::kSamplesPerSegment], kIrregular[i]);
  }
  EXPECT_EQ(path.ControlPoints(), kIrregular);
}

TEST(TrackPathTest, EverySampleIsFoundAtItsOwnDistanceAndJustBefore) {
  // Uneven chords, so the lookup's equal stretches of the loop each hold a
  // different number of them.
  for (const std::vector<Vec3>& points : {kIrregular, FigureEight()}) {
    const TrackPath path = MustBuild(points);
    const std::vector<Vec3>& samples = path.Polyline();
    // Summed in double and narrowed once per sample, so rounding does not build up before the
    // exact comparison with the sample.
    double along = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      SCOPED_TRACE(i);
      const float s = static_cast<float>(along);
      EXPECT_EQ(path.PointAtDistance(s), samples[i]);
      const Vec3 before = samples[(i + samples.size() - 1) % samples.size()];
      const float justBefore = std::nextafter(s, -1.0f);
      // Sample 0 is left out because the distance before it is negative and belongs to the closing
      // chord.
      if (i > 0 && justBefore < s) {
        const Vec3 p = path.PointAtDistance(justBefore);
        // The two partial distances add up to the whole chord only if p lies on it, which shows
        // the lookup chose the chord before the sample.
        EXPECT_NEAR(Vec3::Distance(p, before) + Vec3::Distance(p, samples[i]), Vec3::Distance(before, samples[i]),
                    1e-5f);
      }
      // The combined lookup must agree exactly with the two separate ones.
      const TrackPath::PointAndForward both = path.PointAndForwardAtDistance(s + 0.01f);
      EXPECT_EQ(both.point, path.PointAtDistance(s + 0.01f));
      EXPECT_EQ(both.forward, path.ForwardAtDistance(s + 0.01f));
      along += Vec3::Distance(samples[i], samples[(i + 1) % samples.size()]);
    }
  }
}

TEST(TrackPathTest, AreaAndBounds) {
  const float radius = 5;
  const float area = std::numbers::pi_v<float> * radius * radius;
  // Counter-clockwise loops have positive area: about 78.5 for radius 5, and the reversed circle
  // the same with a minus. The lobes of the figure-eight run opposite ways and cancel.
  EXPECT_NEAR(MustBuild(Circle(radius, 16)).SignedAreaXY(), area, area * 2e-3f);
  EXPECT_NEAR(MustBuild(Circle(radius, 16, true)).SignedAreaXY(), -area, area * 2e-3f);
  EXPECT_NEAR(MustBuild(FigureEight()).SignedAreaXY(), 0, 1e-3f);

  const Rect bounds = MustBuild(Circle(radius, 16)).BoundsXY();
  EXPECT_NEAR(bounds.x, -radius, 1e-2f);
  EXPECT_NEAR(bounds.y, -radius, 1e-2f);
  EXPECT_NEAR(bounds.width, 2 * radius, 2e-2f);
  EXPECT_NEAR(bounds.height, 2 * radius, 2e-2f);
}

TEST(TrackPathTest, SelfIntersection) {
  EXPECT_TRUE(MustBuild(FigureEight()).SelfIntersects());
  EXPECT_FALSE(MustBuild(Circle(5, 16)).SelfIntersects());
  EXPECT_FALSE(MustBuild(kIrregular).SelfIntersects());
  // Neighbouring sides share an end, and that must not count as a crossing.
  EXPECT_FALSE(MustBuild({{0, 0}, {1, 0}, {0, 1}}).SelfIntersects());
  // Corners in the wrong order make a bow tie.
  EXPECT_TRUE(MustBuild({{0, 0}, {10, 10}, {10, 0}, {0, 10}}).SelfIntersects());
}

struct InvalidCase {
  const char* name;
  std::vector<Vec3> points;
  const char* error;
};

class InvalidTrackTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidTrackTest, IsRejectedWithAMessage) {
  const InvalidCase& c = GetParam();
  Result<TrackPath> path = TrackPath::Build(c.points);
  ASSERT_FALSE(path);
  // Messages are compared whole, so rewording one in Build means changing the table as well.
  EXPECT_EQ(path.ErrorMessage(), c.error);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr const char* kOnOneLine = "track points all lie on one line, so the loop encloses no area";

// LastEqualsFirst shows that the loop closes by itself and its first point must not be repeated.
// Points 5e-5 apart count as coinciding, while Tiny's 2e-4 gets past that check and fails on
// length. Its straight sides add up to only about 0.000683, so the 0.000711 reported is measured
// along the curve.
INSTANTIATE_TEST_SUITE_P(
    Validation, InvalidTrackTest,
    ::testing::Values(
        InvalidCase{"Empty", {}, "a track path needs at least 3 points, got 0"},
        InvalidCase{"TwoPoints", {{0, 0}, {1, 0}}, "a track path needs at least 3 points, got 2"},
        InvalidCase{"NaN", {{0, 0}, {1, 0}, {0, kNaN}}, "track point 2 is not finite"},
        InvalidCase{"Infinite", {{0, 0}, {kInf, 0}, {0, 1}}, "track point 1 is not finite"},
        InvalidCase{"InfiniteZ", {{0, 0, -kInf}, {1, 0}, {0, 1}}, "track point 0 is not finite"},
        InvalidCase{"RepeatedPoint", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, "track points 1 and 2 coincide"},
        InvalidCase{"LastEqualsFirst", {{0, 0}, {1, 0}, {0, 1}, {0, 0}}, "track points 3 and 0 coincide"},
        InvalidCase{"NearlyRepeated", {{0, 0}, {1, 0}, {1, 5e-5f}, {0, 1}}, "track points 1 and 2 coincide"},
        InvalidCase{"OnOneLine", {{0, 0}, {1, 1}, {3, 3}, {2, 2}}, kOnOneLine},
        InvalidCase{"OnOneLineIn3d", {{0, 0, 0}, {1, 2, 3}, {-1, -2, -3}}, kOnOneLine},
        InvalidCase{"Tiny", {{0, 0}, {2e-4f, 0}, {0, 2e-4f}}, "track loop is too short (length 0.000711)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Five times the size of the Tiny row, with sides adding up to about 0.0034, and long enough to be
// accepted.
TEST(TrackPathTest, SmallestAcceptedLoop) { EXPECT_TRUE(TrackPath::Build({{0, 0}, {1e-3f, 0}, {0, 1e-3f}})); }

}  // namespace
}  // namespace lapswap
