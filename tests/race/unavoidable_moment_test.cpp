// No moment of a run is unavoidable: on every track, on seeds 1 to 100 and up
// to lap 30, never an opponent within reach ahead in both lanes at once, read
// from the runs' "pos" trace events. The seeds run in blocks so ctest spreads
// them over the cores; LAPSWAP_FAIR_SEEDS=N checks seeds 1 to N instead.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/tween/track_path.h"
#include "ghost_race.h"
#include "reach_check.h"

namespace lapswap::race_test {
namespace {

constexpr int kLastLap = 30;
constexpr int kSeeds = 100;
constexpr int kBlocks = 4;
/// No run of 30 laps is longer than this.
constexpr int kFrameCap = 60 * 60 * 10;

int SeedCount() {
  const char* env = std::getenv("LAPSWAP_FAIR_SEEDS");
  int n = env ? std::atoi(env) : kSeeds;
  return n > 0 ? n : kSeeds;
}

/// Two frames of pos events: the runner at `runner` moving `runnerStep` a
/// frame, each opponent {t, lane, t step, lane step}; the check's answer on the second.
bool JudgeSecondFrame(double runner, double runnerStep, std::vector<std::array<double, 4>> opponents) {
  ReachCheck check(30, 0.672f, 1, kDt);
  nlohmann::json first = {{"frame", 10}, {"runner", {runner, 2.0}}, {"opponents", nlohmann::json::array()}};
  nlohmann::json second = {{"frame", 11},
                           {"runner", {runner + runnerStep, 2.0}},
                           {"opponents", nlohmann::json::array()}};
  for (const auto& [t, lane, step, drift] : opponents) {
    first["opponents"].push_back({t, lane});
    second["opponents"].push_back({t + step, lane + drift});
  }
  check.Unavoidable(first);
  return check.Unavoidable(second);
}

TEST(ReachCheck, BothLanesHeldWithinReachAheadIsUnavoidable) {
  // The runner gains 1/16 of a lap a second: 1/32 in a reaction and a lane
  // change, on top of a contact of 0.0224 laps.
  const double me = 0.2 / 1.6 / 60, them = 0.1 / 1.6 / 60;
  struct Case {
    const char* what;
    double runner, runnerStep;
    std::vector<std::array<double, 4>> opponents;
    bool unavoidable;
  };
  const Case cases[] = {
      {"level in both lanes just ahead", 0.5, me, {{0.52, 1, them, 0}, {0.53, 2, them, 0}}, true},
      {"one lane only", 0.5, me, {{0.52, 2, them, 0}, {0.53, 2, them, 0}}, false},
      {"the second one out of reach", 0.5, me, {{0.52, 1, them, 0}, {0.58, 2, them, 0}}, false},
      {"beside the runner and one ahead", 0.5, me, {{0.49, 1, them, 0}, {0.54, 2, them, 0}}, true},
      {"passed already", 0.5, me, {{0.47, 1, them, 0}, {0.53, 2, them, 0}}, false},
      {"changing into the other's lane", 0.5, me, {{0.52, 1.6, them, -0.1}, {0.53, 1, them, 0}}, false},
      {"held half-way", 0.5, me, {{0.52, 1.5, them, 0}}, true},
      {"across the wrap", 0.99, me, {{0.005, 1, them, 0}, {0.01, 2, them, 0}}, true},
      {"behind on a track run backwards", 0.5, -me, {{0.52, 1, -them, 0}, {0.53, 2, -them, 0}}, false},
      {"ahead on a track run backwards", 0.5, -me, {{0.48, 1, -them, 0}, {0.47, 2, -them, 0}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeSecondFrame(c.runner, c.runnerStep, c.opponents), c.unavoidable) << c.what;
}

class UnavoidableMoments : public RaceWorldTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(UnavoidableMoments, NeverAnOpponentWithinReachAheadInBothLanes) {
  const auto [track, block] = GetParam();
  const TrackData data = LoadTrack(track);
  const float contact = 2 * kBodyColliderRadius * kBodyScale;
  const int seeds = SeedCount();
  int moments = 0;
  std::string where;
  for (int seed = 1 + block; seed <= seeds; seed += kBlocks) {
    GhostRace race(data, track, static_cast<uint64_t>(seed), dir_.string(), true);
    ReachCheck check(data.path->TotalLength(), contact, 2 * data.lineChangeDistance, kDt);
    bool inMoment = false;
    for (int frame = 0; frame < kFrameCap && race.laps() < kLastLap; ++frame) {
      race.Frame();
      for (const auto& e : race.world.trace.recent()) {
        if (e["event"] != "pos") continue;
        bool unavoidable = check.Unavoidable(e);
        if (unavoidable && !inMoment) {
          ++moments;
          if (where.size() < 400)
            where += " seed " + std::to_string(seed) + " frame " + std::to_string(e["frame"].get<long long>()) +
                     " lap " + std::to_string(race.laps()) + ";";
        }
        inMoment = unavoidable;
      }
      race.world.trace.ClearRecent();
    }
    EXPECT_GE(race.laps(), kLastLap) << "seed " << seed;
  }
  EXPECT_EQ(moments, 0) << "track " << track << ":" << where;
}

INSTANTIATE_TEST_SUITE_P(Tracks, UnavoidableMoments,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4), ::testing::Range(0, kBlocks)),
                         [](const auto& info) {
                           return "Track" + std::to_string(std::get<0>(info.param)) + "Seeds" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace lapswap::race_test
