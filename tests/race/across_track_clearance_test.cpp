// The room two places on either side of a track keep never promises more
// than the track gives: checked against the places themselves, found as the
// bot finds them, over the four tracks and a loop with tight hairpins.
#include "race/across_track_clearance.h"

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

std::vector<std::pair<std::string, TrackPath>> Paths() {
  std::vector<std::pair<std::string, TrackPath>> paths;
  for (int t = 1; t <= 4; ++t) paths.emplace_back("track " + std::to_string(t), *LoadTrack(t).path);
  paths.emplace_back("folded", FoldedLoop());
  paths.emplace_back("circle", Circle(1.2f));
  paths.emplace_back("small circle", Circle(0.6f));
  return paths;
}

/// The place `side` across the track at distance `s`, worked out as the bot works it out.
Vec3 PlaceAt(const TrackPath& path, float s, float side) {
  const auto [p, f] = path.PointAndForwardAtDistance(s);
  return {p.x - f.y * side, p.y + f.x * side, 0};
}

/// How fast the track turns from `s` to `s + along`, with a little to spare either end.
float TurnRate(const TrackPath& path, float s, float along) {
  return path.TurnRateBetween(std::min(s, s + along) - 0.05f, std::max(s, s + along) + 0.05f);
}

constexpr int kPlaces = 3000;
constexpr float kAlongs[] = {0, 0.02f, -0.02f, 0.1f, -0.1f, 0.35f, -0.35f, 0.8f, -0.8f, 1.5f, -1.5f, 3, -3};
constexpr std::pair<float, float> kSides[] = {{-0.5f, 0.5f},  {0.5f, -0.5f}, {0.5f, 0.5f},  {0, 0.5f},
                                              {0.3f, -0.45f}, {-1, 1},       {0.7f, -0.2f}, {-0.05f, 0.05f}};

TEST(AcrossTrackClearance, NeverPromisesMoreRoomThanThePlacesKeep) {
  for (const auto& [name, path] : Paths()) {
    const AcrossTrackClearance clearance(path, 1, 0.5f, 0.76f);
    const float length = path.TotalLength();
    int useful = 0;
    for (int i = 0; i < kPlaces; ++i) {
      const float s = (static_cast<float>(i) + 1.0f / 3) * length / kPlaces;
      for (float along : kAlongs) {
        const float turnRate = TurnRate(path, s, along);
        for (auto [a, b] : kSides) {
          const float apart = Vec3::Distance(PlaceAt(path, s, a), PlaceAt(path, s + along, b));
          const float least = clearance.LeastApart(a, b, (s + along) - s, turnRate);
          ASSERT_GE(apart, least) << name << " at " << s << " along " << along << " sides " << a << " " << b;
          if (a == -0.5f && b == 0.5f && along == 0.1f && least > 0.9f) ++useful;
        }
      }
    }
    // Where the track bends gently, the two lanes keep nearly their whole width apart.
    if (name != "small circle") {
      EXPECT_GT(useful, kPlaces / 2) << name;
    }
  }
}

TEST(AcrossTrackClearance, ReachesOnlyAsFarAsThePlacesStayApart) {
  constexpr float kApart = 0.76f;
  // Two lanes 0.5 either side of the middle, and places further apart across or nearer the middle.
  constexpr std::pair<float, float> kApartSides[] = {{-0.5f, 0.5f}, {0.5f, -0.5f}, {0.45f, -0.6f}, {-0.3f, 0.8f}};
  for (const auto& [name, path] : Paths()) {
    const AcrossTrackClearance clearance(path, 0.999f, 0.501f, kApart);
    const float length = path.TotalLength();
    float longest = 0;
    for (int i = 0; i < kPlaces; ++i) {
      const float s = (static_cast<float>(i) + 1.0f / 3) * length / kPlaces;
      for (float along : {0.25f, -0.25f, 1.0f, -1.0f, 2.5f, -2.5f}) {
        const float turnRate = TurnRate(path, s, along);
        for (auto [a, b] : kApartSides) {
          const float reach = clearance.ReachAlong(std::fabs(b - a), std::min(std::fabs(a), std::fabs(b)), turnRate);
          longest = std::max(longest, reach);
          for (float share : {0.0f, 0.2f, 0.45f, 0.7f, 0.9f, 1.0f}) {
            const float within = along * share;
            if (!(std::fabs((s + within) - s) <= reach)) continue;
            const float apart = Vec3::Distance(PlaceAt(path, s, a), PlaceAt(path, s + within, b));
            ASSERT_GE(apart, kApart) << name << " at " << s << " along " << within << " sides " << a << " " << b;
          }
        }
      }
    }
    // Two lanes apart, bodies pass each other on every track without a look.
    if (name.rfind("track", 0) == 0) {
      EXPECT_GT(longest, 2.5f) << name;
    }
  }
  // Nearer across than the table's first step, further from the middle, or
  // where the track may turn any way: no answer.
  const AcrossTrackClearance clearance(*LoadTrack(1).path, 1, 0.5f, kApart);
  EXPECT_GT(clearance.ReachAlong(1, 0.5f, 0), 1);
  EXPECT_GT(clearance.ReachAlong(0.9f, 0.5f, 0), 0.5f);
  EXPECT_LT(clearance.ReachAlong(0.8f, 0.5f, 0), 0);
  EXPECT_LT(clearance.ReachAlong(1, 0.51f, 0), 0);
  EXPECT_LT(clearance.ReachAlong(1, 0.5f, std::nanf("")), 0);
  EXPECT_LT(clearance.ReachAlong(1, 0.5f, 1e9f), 0);
}

TEST(AcrossTrackClearance, GivesNoBoundOffThePlane) {
  const TrackPath tilted = *TrackPath::Build({{0, 0, 0}, {10, 0, 1}, {10, 10, 2}, {0, 10, 1}});
  const AcrossTrackClearance clearance(tilted, 1, 0.5f, 0.76f);
  EXPECT_LE(clearance.LeastApart(-0.5f, 0.5f, 0, 0.1f), 0);
  EXPECT_LT(clearance.ReachAlong(1, 0.5f, 0.1f), 0);
}

}  // namespace
}  // namespace lapswap::race_test
