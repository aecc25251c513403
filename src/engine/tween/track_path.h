// A closed smooth path through control points, measured by arc length.
//
// The curve is a closed centripetal Catmull-Rom spline: it passes through every
// control point in order and joins the last back to the first. The centripetal
// knot spacing (square root of the chord length) keeps unevenly spaced track
// markers from producing cusps or little loops inside a segment, which the
// uniform form does when neighbouring chords differ a lot in length.
//
// Each segment is sampled densely (kSamplesPerSegment chords) into a closed
// polyline with a cumulative arc-length table. Distances along the path are
// measured on that polyline: PointAtDistance interpolates linearly between
// samples, so moving by d along the path moves by d along the polyline that is
// also drawn as the track. ForwardAtDistance is the spline's own unit tangent at
// the same place, which turns smoothly instead of jumping from chord to chord.
//
// Distance 0 is the first control point; distances wrap into [0, TotalLength())
// with a modulo that is never negative (-1 on a loop of length 10 is 9).
//
// A distance is found on the polyline through a table of equal stretches of
// the loop, each naming the few chords it covers, so a lookup costs a couple
// of comparisons instead of a search of every chord; the last lookup is kept,
// as a point and its direction are often asked for at one distance. A path is
// for one thread at a time.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/result.h"

namespace lapswap {

class TrackPath {
 public:
  static constexpr int kSamplesPerSegment = 64;
  /// Consecutive control points closer than this count as the same point.
  static constexpr float kMinPointGap = 1e-4f;
  /// A loop shorter than this is degenerate.
  static constexpr float kMinLength = 1e-3f;

  /// Builds the path through `points`: at least 3, finite, no two consecutive
  /// ones coincident (the last and the first included), not all within
  /// kMinPointGap of one line, and a loop at least kMinLength long. A failure
  /// says which rule the points break.
  static Result<TrackPath> Build(std::vector<Vec3> points);

  float TotalLength() const { return distances_.back(); }

  /// `s` reduced into [0, TotalLength()); a non-finite `s` reads as 0.
  float WrapDistance(float s) const;
  Vec3 PointAtDistance(float s) const;
  /// Unit tangent in the direction of increasing distance.
  Vec3 ForwardAtDistance(float s) const;
  /// Both at once, found with one lookup.
  struct PointAndForward {
    Vec3 point;
    Vec3 forward;
  };
  PointAndForward PointAndForwardAtDistance(float s) const;
  /// The point and the spline's tangent before it is normalized:
  /// `forward` above is tangent.Normalized(). For a caller that normalizes
  /// many tangents at once (see LookAlongTangents).
  struct PointAndTangent {
    Vec3 point;
    Vec3 tangent;
  };
  PointAndTangent PointAndTangentAtDistance(float s) const;

  /// Upper bounds of how fast things change along the path, per unit of
  /// distance: how far PointAtDistance moves (about 1) and how fast
  /// ForwardAtDistance turns (the curvature, infinite where the spline's
  /// tangent may vanish). A forecast uses them to know how long two places
  /// stay apart without computing every one in between.
  float MaxPointRate() const { return maxPointRate_; }
  float MaxTurnRate() const { return maxTurnRate_; }
  /// MaxTurnRate for the stretch between distances `from` and `to` only
  /// (either order, as distances of PointAtDistance): far below it on the
  /// straights of a loop with sharp corners. Non-finite distances, or ones
  /// half the loop apart or more, get MaxTurnRate.
  float TurnRateBetween(float from, float to) const;

  const std::vector<Vec3>& ControlPoints() const { return controlPoints_; }
  /// The sampled loop, starting at the first control point; its last point
  /// joins back to the first.
  const std::vector<Vec3>& Polyline() const { return samples_; }

  /// Area enclosed by the polyline projected on the x-y plane, positive when it
  /// runs counter-clockwise (lobes of a figure-eight cancel).
  float SignedAreaXY() const;
  /// Bounding rectangle of the polyline on the x-y plane.
  Rect BoundsXY() const;

  /// True when two non-adjacent chords of the polyline cross or touch on the x-y
  /// plane. Compares every pair of chords, so it is meant for validating track
  /// data, not for a frame step.
  bool SelfIntersects() const;

 private:
  /// One spline segment as a cubic in u in [0, 1]: a u^3 + b u^2 + c u + d.
  struct Cubic {
    Vec3 a, b, c, d;
    Vec3 Point(float u) const { return ((a * u + b) * u + c) * u + d; }
    Vec3 Derivative(float u) const { return (a * (3 * u) + b * 2) * u + c; }
  };
  /// A place on the polyline: the chord starting at sample `chord`, `fraction` along it.
  struct Place {
    size_t chord;
    float fraction;
  };

  explicit TrackPath(std::vector<Vec3> points);
  Place Locate(float s) const;
  Vec3 PointAt(Place place) const;
  Vec3 TangentAt(Place place) const;
  Vec3 ForwardAt(Place place) const { return TangentAt(place).Normalized(); }
  /// Cuts the loop into as many stretches as it has chords and notes the entries around each.
  void BuildStretches();
  /// Bounds the rates of MaxPointRate, MaxTurnRate and TurnRateBetween chord by chord.
  void BoundRates();

  std::vector<Vec3> controlPoints_;
  std::vector<Cubic> segments_;
  std::vector<Vec3> samples_;
  /// distances_[i] is the arc length from the start to samples_[i]; the extra
  /// last entry is the total length (back at the start). Summed in double and
  /// stored in float, so the last entry is exactly TotalLength().
  std::vector<float> distances_;
  /// For stretch k, [k, k + 1) times the stretch length: the last entry of
  /// distances_ at or below its start and the first above its end.
  std::vector<std::pair<uint32_t, uint32_t>> stretches_;
  float stretchesPerLength_ = 0;
  float maxPointRate_ = 0;
  float maxTurnRate_ = 0;
  /// turnRates_[k] bounds the turn rate on [k, k + 1) times the loop's
  /// length over the table's size: the largest of the chords reaching into it.
  std::vector<float> turnRates_;
  float turnRatesPerLength_ = 0;
  /// The last distance looked up and where it is.
  struct Lookup {
    bool valid = false;
    float s = 0;
    Place place{};
  };
  mutable Lookup lastLookup_;
};

}  // namespace lapswap
