// How far apart along a loop two places must be for their bodies to be
// kept apart in the world.
//
// Two points of a track's polyline that lie far apart along the loop can
// still be near in the world where the track comes back close to itself, so
// the answer is found once over every pair of samples of the whole loop. It
// errs only one way: it may ask for more separation than needed, never less,
// the sampling covered by the longest chord (a point of a chord is within
// half of it from one of the chord's ends, along the loop and in the world).
#pragma once

#include <vector>

#include "engine/tween/track_path.h"

namespace lapswap {

class AlongTrackClearance {
 public:
  AlongTrackClearance() = default;
  /// Notes the pairs of samples of `path` nearer than `reach` (plus a chord)
  /// on the x-y plane: SeparationFor answers for distances up to `reach`.
  AlongTrackClearance(const TrackPath& path, float reach);

  /// A separation along the loop (the shorter way round) beyond which any two
  /// points of the polyline are at least `apart` from each other on the x-y
  /// plane; infinity when `apart` is beyond the reach or not a number.
  float SeparationFor(float apart) const;

 private:
  /// How finely the distances of the pairs are sorted.
  static constexpr double kBin = 1.0 / 64;
  /// The grid of cells pairs are found by is at most this many cells across.
  static constexpr double kCellsAcross = 256;
  double reach_ = 0;
  double longestChord_ = 0;
  double length_ = 0;
  /// Entry b: the largest separation of the pairs nearer than (b + 1) kBin.
  std::vector<double> separations_;
};

}  // namespace lapswap
