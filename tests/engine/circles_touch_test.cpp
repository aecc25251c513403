// Two circles touch exactly when Box2D's own overlap test says they do: on
// random placings, on distances a float step either side of touching and of
// Box2D's epsilon, and on points that are not finite.
#include "engine/circles_touch.h"

#include <box2d/b2_collision.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace lapswap::test {
namespace {

struct Placed {
  b2CircleShape shape;
  b2Transform xf;
};

Placed Circle(float radius, b2Vec2 offset, b2Vec2 at, float angle) {
  Placed c;
  c.shape.m_radius = radius;
  c.shape.m_p = offset;
  if (angle == 0) {
    c.xf.p = at;
    c.xf.q.SetIdentity();
  } else {
    c.xf.Set(at, angle);
  }
  return c;
}

bool Box2DSays(const Placed& a, const Placed& b) { return b2TestOverlap(&a.shape, 0, &b.shape, 0, a.xf, b.xf); }

void ExpectSameAnswer(const Placed& a, const Placed& b, int* touching) {
  const bool box2d = Box2DSays(a, b);
  ASSERT_EQ(CirclesTouch(a.shape, a.xf, b.shape, b.xf), box2d)
      << "radii " << a.shape.m_radius << ", " << b.shape.m_radius << " at (" << a.xf.p.x << ", " << a.xf.p.y
      << ") and (" << b.xf.p.x << ", " << b.xf.p.y << ")";
  *touching += box2d;
}

TEST(CirclesTouch, AgreesWithBox2DOnRandomPlacings) {
  std::mt19937 random(20261224);
  std::uniform_real_distribution<float> coordinate(-30, 30), radius(0.01f, 1.5f), offset(-0.5f, 0.5f), angle(-7, 7),
      near(-3, 3);
  std::bernoulli_distribution centred(0.7);
  int touching = 0;
  const int cases = 100000;
  for (int i = 0; i < cases; ++i) {
    const b2Vec2 at(coordinate(random), coordinate(random));
    const bool plain = centred(random);
    const Placed a = Circle(radius(random), plain ? b2Vec2(0, 0) : b2Vec2(offset(random), offset(random)), at,
                            plain ? 0 : angle(random));
    const Placed b = Circle(radius(random), plain ? b2Vec2(0, 0) : b2Vec2(offset(random), offset(random)),
                            at + b2Vec2(near(random), near(random)), plain ? 0 : angle(random));
    ExpectSameAnswer(a, b, &touching);
  }
  // Both answers came up often.
  EXPECT_GT(touching, cases / 10);
  EXPECT_LT(touching, cases - cases / 10);
}

TEST(CirclesTouch, AgreesWithBox2DAtTheEdges) {
  int touching = 0;
  const float rA = 0.38f, rB = 0.38f;
  // Centres apart by float steps around touching, around touching plus
  // Box2D's allowance, and about its epsilon (radii too small to matter).
  std::vector<float> distances;
  for (float centre : {rA + rB, rA + rB + 10 * FLT_EPSILON, 0.0f, FLT_EPSILON}) {
    float d = centre;
    for (int k = 0; k < 40; ++k) d = std::nextafter(d, -1.0f);
    for (int k = 0; k < 80; ++k, d = std::nextafter(d, 2.0f)) distances.push_back(d);
  }
  for (float radiusA : {rA, 0.0f}) {
    for (float d : distances) {
      for (float x : {0.0f, -0.0f, 12.5f, -7.25f}) {
        ExpectSameAnswer(Circle(radiusA, {0, 0}, {x, 3}, 0), Circle(radiusA == 0 ? 0.0f : rB, {0, 0}, {x + d, 3}, 0),
                         &touching);
        ExpectSameAnswer(Circle(radiusA, {0, 0}, {x, 3}, 0), Circle(radiusA == 0 ? 0.0f : rB, {0, 0}, {x, 3 - d}, 0),
                         &touching);
      }
    }
  }
  EXPECT_GT(touching, 0);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (b2Vec2 far : {b2Vec2(nan, 0), b2Vec2(inf, 0), b2Vec2(-inf, inf), b2Vec2(3e38f, -3e38f), b2Vec2(0, nan)})
    ExpectSameAnswer(Circle(rA, {0, 0}, {1, 1}, 0), Circle(rB, {0, 0}, far, 0), &touching);
}

}  // namespace
}  // namespace lapswap::test
