// The two process-wide lanes of the spline lane runners, and stepping a runner
// along one of them.
//
// A lane is a closed loop of points (see CRSpline). Each lane is set once, by
// the first SetPath for it, and then kept for the rest of the process, even
// when the scene that supplied it is loaded again.
#pragma once

#include <memory>
#include <vector>

#include "engine/math.h"
#include "lanes/easing_type.h"
#include "lanes/spline_path.h"

namespace lapswap {

class Spline {
 public:
  using Path = SplinePath;

  Spline() = delete;

  /// Stores the point array of `points` as lane 1 or 2 (`index`) unless that lane
  /// is already set; any other index is ignored.
  static void SetPath(int index, const Path& points);
  /// The lanes' points; nullptr while a lane is absent.
  static const std::vector<Vec3>* path1() { return path1_.get(); }
  static const std::vector<Vec3>* path2() { return path2_.get(); }
  /// Forgets both lanes. Only tests call this: in the game a lane is never replaced.
  static void ResetLanesForTesting();

  /// The lane point at the eased loop parameter Ease(t, ease, easeIn, easeOut).
  static Vec3 HalvoryInterp(int index, float t, EasingType ease, bool easeIn, bool easeOut);

  /// `t` clamped to [0, 1], then eased in-out, in or out by `ease` as the flags say.
  static float Ease(float t, EasingType ease, bool easeIn, bool easeOut);

  /// One step of a runner heading for the lane sample at `pathPosition`: it
  /// travels maxSpeed * dt along the chords between samples spaced
  /// 1 / smoothnessFactor apart, advancing `pathPosition` for each sample reached
  /// and stopping at the end of the lane (`pathPosition` 1; wrapping it to 0 is
  /// the caller's job). `rotation` becomes a turn about z that points a sprite's
  /// local +y along this step's travel; a runner that did not move is turned by
  /// -90 degrees. Returns the new position.
  static Vec3 MoveOnPath(int index, Vec3 currentPosition, float& pathPosition, Quat& rotation, float maxSpeed,
                         float smoothnessFactor, EasingType ease, bool easeIn, bool easeOut, float dt);

 private:
  static std::shared_ptr<std::vector<Vec3>> path1_;
  static std::shared_ptr<std::vector<Vec3>> path2_;
};

}  // namespace lapswap
