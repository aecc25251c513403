// The separation along the loop that keeps two places apart never promises
// more room than the track gives: checked over pairs of places between the
// samples on the four tracks and on a loop folded back alongside itself.
#include "race/along_track_clearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "race_fixture.h"
#include "test_loops.h"

namespace lapswap::race_test {
namespace {

/// Of the places `count` to the loop, a third of a spacing off the start,
/// the least distance between two further apart along the loop than `separation`.
float NearestBeyond(const TrackPath& path, float separation, int count) {
  const float length = path.TotalLength();
  std::vector<Vec3> at(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) at[static_cast<size_t>(i)] = path.PointAtDistance((i + 1.0f / 3) * length / count);
  float nearest = std::numeric_limits<float>::infinity();
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j) {
      const float along = static_cast<float>(j - i) * length / count;
      if (std::min(along, length - along) <= separation) continue;
      const Vec3 a = at[static_cast<size_t>(i)], b = at[static_cast<size_t>(j)];
      nearest = std::min(nearest, std::hypot(a.x - b.x, a.y - b.y));
    }
  return nearest;
}

TEST(AlongTrackClearance, NeverPromisesMoreRoomThanTheLoopGives) {
  std::vector<std::pair<std::string, TrackPath>> paths;
  for (int t = 1; t <= 4; ++t) paths.emplace_back("track " + std::to_string(t), *LoadTrack(t).path);
  paths.emplace_back("folded", FoldedLoop());
  for (const auto& [name, path] : paths) {
    const AlongTrackClearance clearance(path, 4);
    for (float apart : {0.5f, 1.0f, 2.0f, 3.5f}) {
      const float separation = clearance.SeparationFor(apart);
      ASSERT_TRUE(std::isfinite(separation)) << name << " " << apart;
      EXPECT_GE(NearestBeyond(path, separation, 1500), apart) << name << " " << apart;
      // On the tracks the lanes keep clear of the rest of the loop; the fold
      // brings the other straight within 2, half the loop away.
      if (name == "folded") {
        EXPECT_EQ(separation > path.TotalLength() / 3, apart > 1.5f) << apart;
      } else {
        EXPECT_LT(separation, 2 * apart) << name << " " << apart;
      }
    }
    EXPECT_EQ(clearance.SeparationFor(4.5f), std::numeric_limits<float>::infinity()) << name;
  }
}

}  // namespace
}  // namespace lapswap::race_test
