/*
 * Holds the two lanes and walks runners along them. MoveOnPath spends one step's travel distance
 * on successive curve samples: HalvoryInterp eases the loop parameter and has CRSpline evaluate
 * the point, and MoveTowards covers the last partial stretch. The caller keeps pathPosition
 * between calls and wraps it, as it stops at 1 here.
 */
#include "lanes/spline.h"

#include <cmath>

#include "engine/world.h"
#include "lanes/cr_spline.h"
#include "lanes/easing.h"

namespace lapswap {
namespace {

// Moves from `from` straight towards `to` by `budget`, arriving when it is within reach.
Vec3 MoveTowards(Vec3 from, Vec3 to, float budget) {
  const float distance = Vec3::Distance(from, to);
  // The zero test prevents a division by zero when the budget is negative.
  if (distance <= budget || distance == 0) return to;
  return from + (to - from) / distance * budget;
}

}  // namespace

Spline& Spline::Of(World& world) { return world.companions.Get<Spline>(); }

void Spline::SetPath(int index, const Path& points) {
  // The first registration wins; later calls leave the lane as it is.
  if (index == 1 && !path1_) path1_ = points.ToArray();
  if (index == 2 && !path2_) path2_ = points.ToArray();
}

Vec3 Spline::HalvoryInterp(int index, float t, EasingType ease, bool easeIn, bool easeOut) const {
  return CRSpline::HalvoryInterp(*this, index, Ease(t, ease, easeIn, easeOut));
}

float Spline::Ease(float t, EasingType ease, bool easeIn, bool easeOut) {
  t = Clamp01(t);
  if (easeIn && easeOut) return Easing::EaseInOut(t, ease);
  if (easeIn) return Easing::EaseIn(t, ease);
  if (easeOut) return Easing::EaseOut(t, ease);
  return t;
}

Vec3 Spline::MoveOnPath(int index, Vec3 currentPosition, float& pathPosition, Quat& rotation, float maxSpeed,
                        float smoothnessFactor, EasingType ease, bool easeIn, bool easeOut, float dt) const {
  const Vec3 start = currentPosition;
  float budget = dt * maxSpeed;
  pathPosition = Clamp01(pathPosition);
  Vec3 goal = HalvoryInterp(index, pathPosition, ease, easeIn, easeOut);
  float distance = Vec3::Distance(goal, currentPosition);
  // Distance left over after reaching a sample carries on to the next: with a budget of 0.5 and a
  // goal 0.2 away, 0.3 remains.
  while (distance <= budget && pathPosition < 1) {
    budget -= distance;
    currentPosition = goal;
    const float next = Clamp01(pathPosition + 1 / smoothnessFactor);
    // A factor that is negative, or so large that the step vanishes in single
    // precision, would otherwise leave the runner on its goal forever.
    if (!(next > pathPosition)) break;
    pathPosition = next;
    goal = HalvoryInterp(index, pathPosition, ease, easeIn, easeOut);
    distance = Vec3::Distance(goal, currentPosition);
  }
  currentPosition = MoveTowards(currentPosition, goal, budget);

  const Vec3 direction = (currentPosition - start).Normalized();
  // Converts to degrees and subtracts 90, so moving along +y gives no rotation and moving along +x
  // gives -90.
  const float angle = std::atan2(direction.y, direction.x) * 57.29578f + (-90.0f);
  rotation = Quat::Euler(0, 0, angle);
  return currentPosition;
}

}  // namespace lapswap
