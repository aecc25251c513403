// Whether two circles touch, answered as Box2D's b2TestOverlap answers it
// for them, to the bit, without its general distance routine: for two
// shapes of one point each that routine takes a single path (the points
// placed, their distance, the radii taken off it), and this is that path,
// each rounding in the same order. A step tests every pair of bodies whose
// boxes overlap, and nearly all of them are runners' circles.
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_math.h>

#include <cfloat>
#include <cmath>

namespace lapswap {

/// The circle's centre in the world, as Box2D places a shape's point.
inline b2Vec2 PlacedCentre(const b2CircleShape& c, const b2Transform& xf) {
  return {(xf.q.c * c.m_p.x - xf.q.s * c.m_p.y) + xf.p.x, (xf.q.s * c.m_p.x + xf.q.c * c.m_p.y) + xf.p.y};
}

inline bool CirclesTouch(const b2CircleShape& a, const b2Transform& xfA, const b2CircleShape& b,
                         const b2Transform& xfB) {
  const b2Vec2 pa = PlacedCentre(a, xfA), pb = PlacedCentre(b, xfB);
  const float dx = pa.x - pb.x, dy = pa.y - pb.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float radii = a.m_radius + b.m_radius;
  // Box2D counts the shapes as overlapping, at distance 0, unless they are
  // clear of each other by more than its epsilon; a NaN distance overlaps.
  if (!(distance > radii && distance > FLT_EPSILON)) return true;
  return distance - radii < 10.0f * FLT_EPSILON;
}

}  // namespace lapswap
