// Whether two circles touch, answered as Box2D's b2TestOverlap answers it
// for them, to the bit, without its general distance routine: for two
// shapes of one point each that routine takes a single path (the points
// placed, their distance, the radii taken off it), and this is that path,
// in Box2D's own arithmetic. A step tests every pair of bodies whose
// boxes overlap, and nearly all of them are runners' circles.
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_math.h>

namespace lapswap {

inline bool CirclesTouch(const b2CircleShape& a, const b2Transform& xfA, const b2CircleShape& b,
                         const b2Transform& xfB) {
  const float distance = b2Distance(b2Mul(xfA, a.m_p), b2Mul(xfB, b.m_p));
  const float radii = a.m_radius + b.m_radius;
  // Box2D counts the shapes as overlapping, at distance 0, unless they are
  // clear of each other by more than its epsilon; a NaN distance overlaps.
  if (!(distance > radii && distance > b2_epsilon)) return true;
  return distance - radii < 10.0f * b2_epsilon;
}

}  // namespace lapswap
