// The two lanes of the spline lane runners, and stepping a runner along one
// of them.
//
// A lane is a closed loop of points (see CRSpline). Each lane is set once, by
// the first SetPath for it, and then kept: the game's lanes are kept beside its
// world (Of), so they stay when the scene that supplied them is loaded again.
#pragma once

#include <memory>
#include <vector>

#include "engine/math.h"
#include "lanes/easing_type.h"
#include "lanes/spline_path.h"

namespace lapswap {

class World;

class Spline {
 public:
  using Path = SplinePath;

  /// The lanes of the game in `world`, none set until its home screen sets them.
  static Spline& Of(World& world);

  /// Stores the point array of `points` as lane 1 or 2 (`index`) unless that lane
  /// is already set; any other index is ignored.
  void SetPath(int index, const Path& points);
  /// The lanes' points; nullptr while a lane is absent.
  const std::vector<Vec3>* path1() const { return path1_.get(); }
  const std::vector<Vec3>* path2() const { return path2_.get(); }

  /// The lane point at the eased loop parameter Ease(t, ease, easeIn, easeOut).
  Vec3 HalvoryInterp(int index, float t, EasingType ease, bool easeIn, bool easeOut) const;

  /// `t` clamped to [0, 1], then eased in-out, in or out by `ease` as the flags say.
  static float Ease(float t, EasingType ease, bool easeIn, bool easeOut);

  /// One step of a runner heading for the lane sample at `pathPosition`: it
  /// travels maxSpeed * dt along the chords between samples spaced
  /// 1 / smoothnessFactor apart, advancing `pathPosition` for each sample reached
  /// and stopping at the end of the lane (`pathPosition` 1; wrapping it to 0 is
  /// the caller's job). `rotation` becomes a turn about z that points a sprite's
  /// local +y along this step's travel; a runner that did not move is turned by
  /// -90 degrees. Returns the new position.
  Vec3 MoveOnPath(int index, Vec3 currentPosition, float& pathPosition, Quat& rotation, float maxSpeed,
                  float smoothnessFactor, EasingType ease, bool easeIn, bool easeOut, float dt) const;

 private:
  std::shared_ptr<std::vector<Vec3>> path1_;
  std::shared_ptr<std::vector<Vec3>> path2_;
};

}  // namespace lapswap
