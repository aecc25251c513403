#include "race/lane_passing_reach.h"

#include <algorithm>
#include <cmath>

namespace lapswap {

LanePassingReach::LanePassingReach(const TrackPath& path, float lane, float apart, float slack) : lane_(lane) {
  const bool flat = std::all_of(path.ControlPoints().begin(), path.ControlPoints().end(),
                                [](Vec3 p) { return p.z == 0; });
  const double length = path.TotalLength();
  // How fast a place in a lane moves per unit of distance along the loop.
  const double rate = double(path.MaxPointRate()) + std::fabs(double(lane)) * double(path.MaxTurnRate());
  if (!flat || !std::isfinite(rate) || !std::isfinite(lane) || !std::isfinite(apart + slack)) return;
  points_ = static_cast<size_t>(std::ceil(length / kGridStep));
  if (points_ < 2) {
    points_ = 0;
    return;
  }
  step_ = length / static_cast<double>(points_);
  std::vector<Vec3> places[2];
  double farthest = 0;
  for (size_t i = 0; i < points_; ++i) {
    const auto [p, f] = path.PointAndForwardAtDistance(static_cast<float>(static_cast<double>(i) * step_));
    places[0].push_back({p.x - f.y * lane, p.y + f.x * lane, 0});
    places[1].push_back({p.x + f.y * lane, p.y - f.x * lane, 0});
    farthest = std::max({farthest, double(std::fabs(p.x)), double(std::fabs(p.y))});
  }
  // Any place is within half a step of a grid point, once the rounding of
  // the grid's distances is allowed for, so two places are at most a step's
  // move nearer than their grid points; the places' own rounding comes on top.
  const double gridRoom = 1e-4 + 1e-6 * length;
  const double room = rate * (step_ + 2 * gridRoom) + 1e-4 + 4e-6 * (farthest + std::fabs(double(lane)));
  const double keep = double(apart) + slack + room;
  const auto most = static_cast<size_t>(kMostReach / step_);
  for (int side = 0; side < 2; ++side) {
    const std::vector<Vec3>& mine = places[side];
    const std::vector<Vec3>& theirs = places[1 - side];
    auto kept = [&](size_t i, size_t j) {
      const double dx = double(mine[i].x) - theirs[j].x, dy = double(mine[i].y) - theirs[j].y;
      return std::sqrt(dx * dx + dy * dy) >= keep;
    };
    // Grid points k apart or less all keep apart: places up to k - 1 steps apart do.
    std::vector<float> reach(points_);
    for (size_t i = 0; i < points_; ++i) {
      size_t k = 0;
      if (kept(i, i)) {
        while (k < most && k + 1 < points_ / 2 && kept(i, (i + k + 1) % points_) &&
               kept(i, (i + points_ - (k + 1) % points_) % points_))
          ++k;
        reach[i] = static_cast<float>(std::max(0.0, (static_cast<double>(k) - 1) * step_ - gridRoom));
      }
    }
    least_[side].push_back(std::move(reach));
    for (size_t span = 1; 2 * span <= points_; span *= 2) {
      const std::vector<float>& below = least_[side].back();
      std::vector<float> level(points_);
      for (size_t i = 0; i < points_; ++i) level[i] = std::min(below[i], below[(i + span) % points_]);
      least_[side].push_back(std::move(level));
    }
  }
}

float LanePassingReach::LeastReach(float from, float to, bool left) const {
  if (points_ == 0 || !std::isfinite(from) || !std::isfinite(to) || !(from <= to)) return 0;
  const std::vector<std::vector<float>>& least = least_[left ? 0 : 1];
  // The grid points nearest the places of the stretch, and one more either side for rounding.
  const double length = step_ * static_cast<double>(points_);
  const double start = double(from) - length * std::floor(double(from) / length);
  const auto first = static_cast<long long>(std::floor(start / step_)) - 1;
  const auto last = static_cast<long long>(std::ceil((start + (double(to) - from)) / step_)) + 1;
  const auto count = static_cast<size_t>(std::min<long long>(last - first + 1, static_cast<long long>(points_)));
  size_t level = 0;
  while ((size_t{2} << level) <= count) ++level;
  const auto n = static_cast<long long>(points_);
  const auto at = static_cast<size_t>(((first % n) + n) % n);
  return std::min(least[level][at], least[level][(at + count - (size_t{1} << level)) % points_]);
}

}  // namespace lapswap
