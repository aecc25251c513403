// How near two bodies can come that keep to given offsets across a track and
// are a given distance apart along it.
//
// A place is the track's point at a distance along its polyline, moved
// `side` across along the normal of the track's direction there. In the
// frame of one place's direction and normal, the gap to the other place is
// about the distance along the track one way and the difference of the
// offsets the other. Each falls short of that by what the track's bend
// between them takes off: the polyline's chords lean from the direction at
// each end of themselves by at most a small angle, the direction turns at
// most at the turn rate, and the other place's normal turns with it. The
// bound errs only one way: it may promise less room than there is, never
// more, with room for the rounding of the places computed in float.
#pragma once

#include <vector>

#include "engine/tween/track_path.h"

namespace lapswap {

class AcrossTrackClearance {
 public:
  AcrossTrackClearance() = default;
  /// For places on `path`, tabulating ReachAlong for two places kept
  /// `apart`, one of them within `nearSide` of the middle, at steps of how
  /// far apart across they are up to `across`; a path off the x-y plane
  /// gets no bound.
  AcrossTrackClearance(const TrackPath& path, float across, float nearSide, float apart);

  /// A lower bound of the distance on the x-y plane between the place `sideA`
  /// across the track at one point of the path and the place `sideB` across
  /// at another `along` from it along the loop (the shorter way round), where
  /// the track's direction turns at most `turnRate` per unit of distance
  /// between them; 0 or less when there is no bound to give.
  float LeastApart(float sideA, float sideB, float along, float turnRate) const;
  /// How far apart along the loop (the shorter way round) two places can
  /// be, anywhere from none up to it, and be kept apart as tabulated, when
  /// they are `across` or more apart across with one within `nearSide` of
  /// the middle and the track turns at most `turnRate` between them; below
  /// 0 when the table does not answer for them.
  float ReachAlong(float across, float nearSide, float turnRate) const;

 private:
  /// How finely the table steps through turn rates and distances along.
  static constexpr int kTurnRates = 64;
  static constexpr int kAcrossSteps = 4;
  static constexpr double kAlongStep = 1.0 / 64;
  /// The table reaches no further along than this.
  static constexpr double kMostAlong = 4;

  /// The bound for places `across` apart across, the nearer `nearSide` from
  /// the middle, anywhere from `from` to `to` apart along (0 <= from <= to).
  double Bound(double across, double nearSide, double from, double to, double turnRate) const;

  /// How far a chord's direction leans from the track's direction anywhere along it, in radians.
  double chordLean_ = 0;
  /// The least and the most a point moves per unit of distance along the polyline.
  double leastPointRate_ = 0, pointRate_ = 0;
  /// Room for the rounding of places and distances along the track.
  double placeRoom_ = 0;
  double alongRoom_ = 0;
  bool flat_ = false;
  double apart_ = 0, acrossStep_ = 0, nearSide_ = 0;
  double turnRateStep_ = 0;
  /// Entry a kTurnRates + i: ReachAlong for places apart_ + (a + 1)
  /// acrossStep_ across where the track turns at most (i + 1) turnRateStep_.
  std::vector<float> reaches_;
};

}  // namespace lapswap
