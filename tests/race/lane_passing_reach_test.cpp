// How far along two bodies in opposite lanes keep apart never reaches past
// where the lanes come within the distance kept: checked against the places
// themselves, found as the bot finds them, between the grid's points, over
// the four tracks, a loop with tight hairpins and tight circles.
#include "race/lane_passing_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "race_fixture.h"
#include "test_loops.h"

namespace lapswap::race_test {
namespace {

constexpr float kLane = 0.5f;
constexpr float kApart = 0.76f;
constexpr float kSlack = 0.02f;

std::vector<std::pair<std::string, TrackPath>> Paths() {
  std::vector<std::pair<std::string, TrackPath>> paths;
  for (int t = 1; t <= 4; ++t) paths.emplace_back("track " + std::to_string(t), *LoadTrack(t).path);
  paths.emplace_back("folded", FoldedLoop());
  paths.emplace_back("circle", Circle(1.2f));
  paths.emplace_back("small circle", Circle(0.3f));
  return paths;
}

/// The place `side` across the track at distance `s`, worked out as the bot works it out.
Vec3 PlaceAt(const TrackPath& path, float s, float side) {
  const auto [p, f] = path.PointAndForwardAtDistance(s);
  return {p.x - f.y * side, p.y + f.x * side, 0};
}

TEST(LanePassingReach, ReachesOnlyAsFarAsTheLanesKeepApart) {
  constexpr int kPlaces = 2000;
  for (const auto& [name, path] : Paths()) {
    const LanePassingReach reach(path, kLane, kApart, kSlack);
    const float length = path.TotalLength();
    float shortest = 1e9f;
    for (int i = 0; i < kPlaces; ++i) {
      // Stretches of a few lengths, starting between the grid's points.
      const float from = (static_cast<float>(i) + 1.0f / 3) * length / kPlaces;
      const float to = from + static_cast<float>(i % 4) * 0.37f;
      for (bool left : {true, false}) {
        const float mine = left ? kLane : -kLane;
        const float far = reach.LeastReach(from, to, left);
        shortest = std::min(shortest, far);
        for (float at : {from, (from + to) / 2, to})
          for (float share : {0.0f, 0.15f, 0.4f, 0.65f, 0.9f, 0.97f, 1.0f, -0.3f, -0.75f, -0.97f, -1.0f}) {
            const float along = far * share;
            if (!(far > 0) || !(std::fabs((at + along) - at) <= far)) continue;
            const float apart = Vec3::Distance(PlaceAt(path, at, mine), PlaceAt(path, at + along, -mine));
            ASSERT_GE(apart, kApart + kSlack) << name << " at " << at << " along " << along << " left " << left;
          }
      }
    }
    // The lanes of the tracks and of a wide circle stay apart wherever a body passes another.
    if (name.rfind("track", 0) == 0 || name == "circle") {
      EXPECT_GT(shortest, 1.5f) << name;
    }
  }
}

TEST(LanePassingReach, GivesNoReachOffThePlaneOrForStretchesItCannotRead) {
  const TrackPath tilted = *TrackPath::Build({{0, 0, 0}, {10, 0, 1}, {10, 10, 2}, {0, 10, 1}});
  EXPECT_EQ(LanePassingReach(tilted, kLane, kApart, kSlack).LeastReach(0, 1, true), 0);
  const LanePassingReach reach(*LoadTrack(1).path, kLane, kApart, kSlack);
  EXPECT_GT(reach.LeastReach(0, 1, true), 0);
  EXPECT_EQ(reach.LeastReach(1, 0, true), 0);
  EXPECT_EQ(reach.LeastReach(std::nanf(""), 1, true), 0);
  // Lanes nearer than the distance kept keep nothing.
  EXPECT_EQ(LanePassingReach(*LoadTrack(1).path, 0.3f, kApart, kSlack).LeastReach(0, 1, true), 0);
}

}  // namespace
}  // namespace lapswap::race_test
