// Loops of the track tests beside the tracks of assets/tracks: shapes that
// bring a track's places close together, where bounds on them are tested hardest.
#pragma once

#include <cmath>
#include <vector>

#include "engine/tween/track_path.h"

namespace lapswap::race_test {

/// A hairpin: two straights 20 long, 1.5 apart, joined by tight ends.
inline TrackPath FoldedLoop() {
  return *TrackPath::Build(
      {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {21, 0.75f, 0}, {20, 1.5f, 0}, {10, 1.5f, 0}, {0, 1.5f, 0}, {-1, 0.75f, 0}});
}

/// A circle of radius `radius` through twelve points: it turns hard all the way round.
inline TrackPath Circle(float radius) {
  std::vector<Vec3> points;
  for (int i = 0; i < 12; ++i) {
    const float angle = static_cast<float>(i) * 2 * 3.14159265f / 12;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle), 0});
  }
  return *TrackPath::Build(points);
}

}  // namespace lapswap::race_test
