#include "race/along_track_clearance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lapswap {

AlongTrackClearance::AlongTrackClearance(const TrackPath& path, float reach) {
  const std::vector<Vec3>& pts = path.Polyline();
  const size_t n = pts.size();
  // Distances along the loop as the path measures them, summed in double.
  std::vector<double> along(n);
  double total = 0;
  for (size_t i = 0; i < n; ++i) {
    along[i] = total;
    const double chord = Vec3::Distance(pts[i], pts[(i + 1) % n]);
    longestChord_ = std::max(longestChord_, chord);
    total += chord;
  }
  length_ = total;
  reach_ = double(reach) + longestChord_;
  if (!(reach_ < length_)) reach_ = 0;
  separations_.assign(static_cast<size_t>(reach_ / kBin) + 1, 0);
  // Pairs are found through a grid of cells at least the reach wide: only
  // samples in neighbouring cells are compared.
  const Rect bounds = path.BoundsXY();
  const double cell =
      std::max({reach_, double(bounds.width) / kCellsAcross, double(bounds.height) / kCellsAcross, 1e-6});
  const auto across = static_cast<size_t>(double(bounds.width) / cell) + 1;
  const auto down = static_cast<size_t>(double(bounds.height) / cell) + 1;
  auto cellOf = [&](const Vec3& p) {
    const size_t cx = std::min(across - 1, static_cast<size_t>(std::max(0.0, (double(p.x) - bounds.x) / cell)));
    const size_t cy = std::min(down - 1, static_cast<size_t>(std::max(0.0, (double(p.y) - bounds.y) / cell)));
    return cy * across + cx;
  };
  // The samples sorted by cell: those of cell c are order[starts[c]] up to order[starts[c + 1]].
  std::vector<size_t> starts(across * down + 1, 0), order(n);
  for (const Vec3& p : pts) ++starts[cellOf(p) + 1];
  for (size_t c = 1; c < starts.size(); ++c) starts[c] += starts[c - 1];
  std::vector<size_t> filled(starts.begin(), starts.end() - 1);
  for (size_t i = 0; i < n; ++i) order[filled[cellOf(pts[i])]++] = i;
  const double reach2 = reach_ * reach_;
  for (size_t i = 0; i < n; ++i) {
    const size_t c = cellOf(pts[i]), cx = c % across, cy = c / across;
    for (size_t y = cy > 0 ? cy - 1 : 0; y <= std::min(down - 1, cy + 1); ++y)
      for (size_t x = cx > 0 ? cx - 1 : 0; x <= std::min(across - 1, cx + 1); ++x)
        for (size_t k = starts[y * across + x]; k < starts[y * across + x + 1]; ++k) {
          const size_t j = order[k];
          const double dx = double(pts[j].x) - pts[i].x, dy = double(pts[j].y) - pts[i].y;
          const double apart2 = dx * dx + dy * dy;
          if (!(apart2 < reach2)) continue;
          const double separation = std::fabs(along[j] - along[i]);
          const auto bin = static_cast<size_t>(std::sqrt(apart2) / kBin);
          double& entry = separations_[std::min(separations_.size() - 1, bin)];
          entry = std::max(entry, std::min(separation, length_ - separation));
        }
  }
  for (size_t b = 1; b < separations_.size(); ++b) separations_[b] = std::max(separations_[b], separations_[b - 1]);
}

float AlongTrackClearance::SeparationFor(float apart) const {
  // Two points nearer than `apart` have samples nearer than `apart` plus a
  // chord, at most a chord further apart along the loop than the points.
  const double near = double(std::max(apart, 0.0f)) + longestChord_;
  if (!(near < reach_)) return std::numeric_limits<float>::infinity();
  const double separation = separations_[static_cast<size_t>(near / kBin)] + longestChord_;
  // Rounded up past the rounding of distances along the loop in float.
  return static_cast<float>(separation + 1e-3 + length_ * 1e-6);
}

}  // namespace lapswap
