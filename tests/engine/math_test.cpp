// A look rotation works out each length once and still decides every
// degenerate direction to the bit as normalizing and then measuring the
// normalized vector again does; a rotation is normalized to the bit as
// dividing every part by its length gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/math.h"

namespace lapswap {
namespace {

/// LookRotation written with a second measure of each normalized vector.
Quat MeasuredTwiceLookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.Length() == 0) return Quat::Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  if (r.Length() == 0) r = Vec3::Cross(std::fabs(f.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}, f).Normalized();
  return Quat::FromBasis(r, Vec3::Cross(f, r), f);
}

TEST(LookRotation, DecidesEveryDegenerateDirectionAsMeasuringTheNormalizedVectorAgainWould) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vec3 screen{0, 0, -1};
  struct Case {
    const char* what;
    Vec3 forward, up;
  };
  const std::vector<Case> cases = {
      {"along the screen", {0.6f, -0.8f, 0}, screen},
      {"against -0", {-0.0f, 1, -0.0f}, screen},
      {"zero", {0, 0, 0}, screen},
      {"below the threshold", {1e-13f, 0, 0}, screen},
      {"overflowing, every quotient vanishing", {1e30f, 1e30f, 0}, screen},
      {"infinite", {inf, 1, 0}, screen},
      {"not a number", {nan, 0, 0}, screen},
      {"up along forward", {0, 0, 2}, screen},
      {"up along a forward near y", {0, 3, 0}, {0, 1, 0}},
      {"up of no length", {1, 2, 0}, {0, 0, 0}},
      {"up overflowing the side", {1, 0, 0}, {0, 1e30f, 1e30f}},
      {"up infinite", {1, 0, 0}, {0, inf, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Quat q = Quat::LookRotation(c.forward, c.up);
    const Quat expected = MeasuredTwiceLookRotation(c.forward, c.up);
    EXPECT_EQ(std::memcmp(&q, &expected, sizeof q), 0)
        << q.w << " " << q.x << " " << q.y << " " << q.z << " against " << expected.w << " " << expected.x << " "
        << expected.y << " " << expected.z;
  }
}

TEST(QuatNormalized, IsEveryPartDividedByTheLengthToTheBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float tiny = std::numeric_limits<float>::denorm_min();
  std::vector<Quat> cases = {{1, 0, 0, 0},    {-0.0f, 1, -0.0f, 0}, {0.5f, -0.5f, 0.5f, -0.5f},
                             {2, 0, 0, 0},    {0, 0, 0, 0},         {-0.0f, -0.0f, -0.0f, -0.0f},
                             {nan, 0, 0, 0},  {inf, 0, 0, 0},       {1e30f, 1e30f, 0, 0},
                             {tiny, 1, 0, 0}, {tiny, 0, 0, 0},      {1, 1e-4f, 0, 0}};
  // Turns as the placements make them, normalized once already: most have a length of one to the bit.
  for (int degrees = 0; degrees < 360; degrees += 7)
    cases.push_back(Quat::LookRotation({std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad), 0}, {0, 0, -1}));
  for (const Quat& q : cases) {
    const float l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    const Quat expected = l > 0 ? Quat{q.w / l, q.x / l, q.y / l, q.z / l} : Quat::Identity();
    const Quat n = q.Normalized();
    EXPECT_EQ(std::memcmp(&n, &expected, sizeof n), 0) << q.w << " " << q.x << " " << q.y << " " << q.z;
  }
}

}  // namespace
}  // namespace lapswap
