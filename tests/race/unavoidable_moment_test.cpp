// No moment of a run is unavoidable: on every track, on seeds 1 to 100 and up
// to lap 30, never an opponent within reach ahead in both lanes at once, read
// from the runs' "pos" trace events. The seeds run in blocks so ctest spreads
// them over the cores; LAPSWAP_FAIR_SEEDS=N checks seeds 1 to N instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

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
