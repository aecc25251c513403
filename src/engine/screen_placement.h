// Where a world object lands on the screen plane: its centre, the angle of its
// local x axis, and the lengths of its projected x and y axes. Used by the
// renderers so a body tilted in 3D reads as a lean in 2D.
#pragma once

#include "engine/math.h"
#include "engine/transform.h"

namespace lapswap {

struct ScreenPlacement {
  Vec2 center;
  float angleDegrees = 0;  ///< counter-clockwise, of the object's local +x axis
  float scaleX = 1;        ///< length of the projected local x axis (world units per local unit)
  float scaleY = 1;
  bool mirrored = false;  ///< the projected axes are left-handed
};

inline ScreenPlacement ProjectToScreen(const Transform& t) {
  const Transform::Pose& pose = t.pose();
  Quat r = pose.rotation;
  Vec3 s = pose.scale;
  Vec3 ax = r * Vec3{s.x, 0, 0};
  Vec3 ay = r * Vec3{0, s.y, 0};
  ScreenPlacement p;
  Vec3 c = pose.position;
  p.center = {c.x, c.y};
  p.scaleX = std::sqrt(ax.x * ax.x + ax.y * ax.y);
  p.scaleY = std::sqrt(ay.x * ay.x + ay.y * ay.y);
  // An axis seen edge-on has no direction of its own: take it from the other.
  if (p.scaleX > 1e-6f) {
    p.angleDegrees = std::atan2(ax.y, ax.x) * kRadToDeg;
  } else {
    p.angleDegrees = std::atan2(ay.y, ay.x) * kRadToDeg - 90.0f;
  }
  p.mirrored = (ax.x * ay.y - ax.y * ay.x) < 0;
  return p;
}

}  // namespace lapswap
