// How far along the track two bodies in opposite lanes can be from each
// other and still keep apart, place by place along the loop.
//
// The places of both lanes are worked out on a fine grid of distances along
// the loop and measured against each other, pair by pair, out from the pair
// at the same distance. Between grid points a place moves at most as fast as
// the track's point and its turn carry it, so each distance measured is
// taken down by that much over half a grid step at either end: the reach errs
// only one way, it may be shorter than the track allows, never longer.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/tween/track_path.h"

namespace lapswap {

class LanePassingReach {
 public:
  LanePassingReach() = default;
  /// For places `lane` either side of the middle of `path`, kept `apart`
  /// and `slack` more (the room a body off its lane's middle may take); a
  /// path off the x-y plane, or one whose direction may turn without bound,
  /// gets no reach.
  LanePassingReach(const TrackPath& path, float lane, float apart, float slack);

  /// The least reach of the places from distance `from` to `to` along the
  /// loop (as PointAtDistance takes them, from <= to, under half the loop
  /// apart): a place `lane` to the left of the middle (to the right when
  /// `left` is false) there and one as far to the other side anywhere up to
  /// that far along the loop either way (the shorter way round) are at
  /// least apart + slack apart on the x-y plane. 0, which promises nothing,
  /// when there is none.
  float LeastReach(float from, float to, bool left) const;
  /// How far either side of the middle the lanes are.
  float lane() const { return lane_; }

 private:
  /// How finely the grid steps along the loop, at most.
  static constexpr double kGridStep = 1.0 / 32;
  /// The reach looked for goes no further than this.
  static constexpr double kMostReach = 3;

  float lane_ = 0;
  double step_ = 0;
  size_t points_ = 0;
  /// Level l of each side: the least reach of the 2^l grid points from each
  /// one on (going on round the loop), left side first.
  std::vector<std::vector<float>> least_[2];
};

}  // namespace lapswap
