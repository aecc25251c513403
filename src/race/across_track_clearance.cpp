#include "race/across_track_clearance.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace lapswap {

AcrossTrackClearance::AcrossTrackClearance(const TrackPath& path, float across, float nearSide, float apart) {
  const std::vector<Vec3>& pts = path.Polyline();
  const size_t n = pts.size();
  // Off the plane a direction's normal is not of unit length on it: no bound is worked out for that.
  flat_ = n >= 3 &&
          std::all_of(path.ControlPoints().begin(), path.ControlPoints().end(), [](Vec3 p) { return p.z == 0; });
  if (!flat_) return;
  // Along a chord the track's direction stays within the chord's turn of
  // where it starts, so the chord leans from it by at most its lean there
  // and that turn. Distances along the loop are summed as the path sums
  // them, and stored as it stores them.
  double along = 0, farthest = 0;
  leastPointRate_ = 1e9;
  for (size_t i = 0; i < n; ++i) {
    const Vec3 a = pts[i], b = pts[(i + 1) % n];
    const double next = along + Vec3::Distance(a, b);
    farthest = std::max({farthest, double(std::fabs(a.x)), double(std::fabs(a.y))});
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double chord = std::hypot(dx, dy);
    const double stored = double(static_cast<float>(next)) - double(static_cast<float>(along));
    if (stored > 0) {
      leastPointRate_ = std::min(leastPointRate_, chord / stored);
      const Vec3 f = path.ForwardAtDistance(static_cast<float>(along));
      const double lean = std::atan2(std::fabs(dx * f.y - dy * f.x), dx * f.x + dy * f.y);
      const double turn = double(path.TurnRateBetween(static_cast<float>(along), static_cast<float>(next)));
      chordLean_ = std::max(chordLean_, lean + turn * stored * 1.01);
    }
    along = next;
  }
  if (!std::isfinite(chordLean_)) {
    flat_ = false;
    return;
  }
  chordLean_ = chordLean_ * (1 + 1e-6) + 1e-7;
  leastPointRate_ = leastPointRate_ * (1 - 1e-5);
  pointRate_ = path.MaxPointRate();
  placeRoom_ = 1e-4 + 4e-6 * farthest;
  alongRoom_ = 1e-4 + 1e-6 * double(path.TotalLength());

  apart_ = apart;
  acrossStep_ = (double(across) - apart_) / kAcrossSteps;
  nearSide_ = nearSide;
  turnRateStep_ = double(path.MaxTurnRate()) / kTurnRates;
  if (!std::isfinite(turnRateStep_) || !(turnRateStep_ > 0) || !std::isfinite(acrossStep_) || !(acrossStep_ > 0) ||
      !(nearSide_ >= 0) || !std::isfinite(nearSide_))
    return;
  // Each entry: the distance along up to which every stretch of the table's
  // step is kept apart, found stretch by stretch from none.
  reaches_.resize(kAcrossSteps * kTurnRates);
  for (int a = 0; a < kAcrossSteps; ++a) {
    const double apartAcross = apart_ + (a + 1) * acrossStep_;
    const double rounding = 1e-6 * (2 * nearSide_ + apartAcross);
    for (int i = 0; i < kTurnRates; ++i) {
      const double turnRate = (i + 1) * turnRateStep_;
      double reach = 0;
      while (reach < kMostAlong &&
             Bound(apartAcross, nearSide_, reach, reach + kAlongStep, turnRate) - rounding >= apart_)
        reach += kAlongStep;
      reaches_[static_cast<size_t>(a * kTurnRates + i)] = static_cast<float>(reach);
    }
  }
}

float AcrossTrackClearance::LeastApart(float sideA, float sideB, float along, float turnRate) const {
  if (!flat_ || !std::isfinite(along) || !(turnRate >= 0) || !std::isfinite(turnRate) || !std::isfinite(sideA) ||
      !std::isfinite(sideB))
    return 0;
  const double a = std::fabs(double(sideA)), b = std::fabs(double(sideB));
  const double apart = std::fabs(double(along));
  return static_cast<float>(Bound(std::fabs(double(sideB) - double(sideA)), std::min(a, b), apart, apart, turnRate) -
                            1e-6 * (a + b));
}

float AcrossTrackClearance::ReachAlong(float across, float nearSide, float turnRate) const {
  // Further across and nearer the middle, two places only keep further apart:
  // the entry of the step across at or below `across` and of the turn rate at or above `turnRate`.
  if (reaches_.empty() || !(nearSide <= nearSide_) || !(turnRate >= 0) || !(across >= apart_ + acrossStep_)) return -1;
  const double step = std::min(double(kAcrossSteps), std::floor((double(across) - apart_) / acrossStep_));
  int a = static_cast<int>(step) - 1;
  while (a >= 0 && apart_ + (a + 1) * acrossStep_ > double(across)) --a;
  const double entry = std::ceil(double(turnRate) / turnRateStep_) - 1;
  if (a < 0 || !(entry < kTurnRates)) return -1;
  return reaches_[static_cast<size_t>(a * kTurnRates + static_cast<int>(std::max(0.0, entry)))];
}

double AcrossTrackClearance::Bound(double across, double nearSide, double from, double to, double turnRate) const {
  // In the frame of the place further from the middle, with its normal
  // towards the other place's side, the other is `across` away sideways and
  // the nearer one's offset, at most nearSide, is what the turn between them
  // takes off. The worst of three cases counts: the track turning towards
  // the other's side or away from it, the other on this side of the middle
  // or beyond it.
  const double least = std::max(0.0, from - alongRoom_), most = to + alongRoom_;
  const double turn = turnRate * most;
  // Along the direction the polyline runs on at the cosine of its lean,
  // which grows at most at the turn rate from the chord's own lean (while
  // it stays below a right angle); the other normal, turned towards the
  // other's side, takes its offset back along the way by the sine of the turn.
  double ahead = 0, takenBack = 0;
  if (chordLean_ + turn <= std::numbers::pi / 2) {
    const double run = turnRate > 0 ? (std::sin(chordLean_ + turnRate * least) - std::sin(chordLean_)) / turnRate
                                    : least * std::cos(chordLean_);
    ahead = leastPointRate_ * run;
    takenBack = nearSide * std::sin(turn);
  }
  // Sideways the polyline strays by at most the sine of its lean, summed
  // along it: turning away, by the lean plus the turn so far; turning
  // towards, it can lean away only as far as it can come back by the end.
  const double strayAway = pointRate_ * most * (chordLean_ + turnRate * most / 2);
  const double strayTowards = pointRate_ * most * (chordLean_ + turnRate * most / 4);
  // The other normal's offset falls short by one minus the cosine of the
  // turn, below half the turn squared, where the other is on this side.
  const double shortfall = nearSide * std::min(2.0, turn * turn / 2);
  auto gap = [](double along, double sideways) {
    along = std::max(along, 0.0);
    sideways = std::max(sideways, 0.0);
    return std::sqrt(along * along + sideways * sideways);
  };
  const double towards = gap(ahead - takenBack, across - strayTowards - shortfall);
  const double awayOnThisSide = gap(ahead, across - strayAway - shortfall);
  const double awayBeyond = gap(ahead - takenBack, across - strayAway);
  // Normals of unit length up to rounding: a little more than their length is divided out.
  return (std::min({towards, awayOnThisSide, awayBeyond}) - placeRoom_) / (1 + 1e-5);
}

}  // namespace lapswap
