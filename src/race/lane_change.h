// A lane change as the runner and the opponents make it: the body slides from
// where it is to the other lane with an ease curve, leaning most half-way
// (bell curve), and ends exactly on the lane in its resting rotation. The two
// differ only in their resting lean and their peak angle.
#pragma once

#include "engine/math.h"
#include "engine/transform.h"

namespace lapswap {

/// 16 t^2 (1 - t)^2: 0 at both ends, 1 at t = 0.5.
inline float LaneBell(float t) { return 16 * t * t * (1 - t) * (1 - t); }
/// t^2 (3 - 2t): 0 at 0, 1 at 1, flat at both ends.
inline float LaneEase(float t) { return t * t * (3 - 2 * t); }

/// The fields of a lane change, held by the component that changes lanes.
struct LaneChangeState {
  int& currentTrack;  ///< lane the body is in or heading for: 1 or 2
  float& slideTime;   ///< progress of the change, 0 to 1
  float& slideFrom;   ///< body local x when the change began
  float& slideTo;     ///< target body local x: +d or -d
  bool& swapping;
};

/// Heads for the other lane from local x `bodyX`: from lane 1 to lane 2
/// (x = -d), from anything else to lane 1 (x = +d).
inline void BeginLaneChange(LaneChangeState s, float d, float bodyX) {
  s.slideTime = 0;
  if (s.currentTrack == 1) {
    s.currentTrack = 2;
    s.slideTo = -d;
  } else {
    s.currentTrack = 1;
    s.slideTo = d;
  }
  s.slideFrom = bodyX;
  s.swapping = true;
}

/// One frame of a change lasting `duration` seconds: leans `body` to
/// (90°, a + restYaw, 0) with a = bell x maxAngle (negated towards lane 1),
/// back to `rest` when the change ends. Returns the body's new local x.
inline float StepLaneChange(LaneChangeState s, float dt, float duration, float maxAngle, float restYaw, Transform* body,
                            Quat rest) {
  s.slideTime += dt / duration;
  if (s.slideTime >= 1) {
    s.slideTime = 1;
    s.swapping = false;
    if (body) body->localRotation = rest;
  } else if (body) {
    float a = LaneBell(s.slideTime) * maxAngle;
    if (s.currentTrack == 1) a = -a;
    body->localRotation = Quat::Euler(90, a + restYaw, 0);
  }
  return s.slideFrom + (s.slideTo - s.slideFrom) * LaneEase(Clamp01(s.slideTime));
}

}  // namespace lapswap
