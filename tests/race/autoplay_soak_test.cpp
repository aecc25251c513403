// The bot over many seeds on every track: a good player passes lap 10 (the
// median of its first runs), and no opponent ever enters touching the runner.
// ctest runs 4 seeds per track to stay quick; the full soak is
//   LAPSWAP_SOAK_SEEDS=20 build/tests/test_race --gtest_filter='*Soak*'
// (about a minute).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/physics2d.h"
#include "race/autoplay_bot.h"
#include "race/opponent_ctrl.h"
#include "race/quendle_script.h"
#include "race/track_control.h"
#include "race_fixture.h"
#include "scenes/race_scene.h"

namespace lapswap::race_test {
namespace {

constexpr int kLapCap = 25;  // a run this long counts as a great one; stop there

int SeedCount() {
  const char* env = std::getenv("LAPSWAP_SOAK_SEEDS");
  int n = env ? std::atoi(env) : 4;
  return n > 0 ? n : 4;
}

class AutoplaySoak : public RaceWorldTest, public ::testing::WithParamInterface<int> {};

/// Laps of the first run on `track` with `seed`, and whether an entry touched the runner.
struct RunResult {
  int laps = 0;
  bool enteredInContact = false;
};

RunResult RunOnce(World& world, const TrackData& data, int track, uint64_t seed) {
  world.random.Seed(seed);
  BuildRaceScene(world, track, data, SilentRaceArt(), true);
  AutoplayBot bot;
  GameManager& gm = GameManager::Of(world);
  TrackControl* control = nullptr;
  for (SceneObject* o : world.objects())
    if (auto* t = o->GetComponent<TrackControl>()) control = t;
  RunResult result;
  bool ran = false;
  size_t seen = 0;
  for (int frame = 0; frame < 60 * 60 * 30; ++frame) {
    world.input = Input{};
    bot.BeforeFrame(world);
    world.Frame(kDt);
    const auto& events = world.trace.recent();
    for (; seen < events.size(); ++seen) {
      if (events[seen]["event"] != "opponent") continue;
      size_t index = events[seen]["index"].get<size_t>();
      Vec3 a = control->opponents[index]->trBody->position();
      Vec3 b = control->quendle->trBody->position();
      if (Vec3::Distance(a, b) < 2 * kBodyColliderRadius * kBodyScale) result.enteredInContact = true;
    }
    if (gm.gameState == GameStates::Play) ran = true;
    if (ran && gm.gameState == GameStates::Killed) break;
    if (gm.laps >= kLapCap) break;
  }
  result.laps = gm.laps;
  world.trace.ClearRecent();
  return result;
}

TEST_P(AutoplaySoak, MedianOfTheBotsFirstRunsPassesLapTen) {
  const int track = GetParam();
  TrackData data = LoadTrack(track);
  std::vector<int> laps;
  for (int seed = 1; seed <= SeedCount(); ++seed) {
    World world;
    world.app.dataDir = dir_.string();
    RunResult r = RunOnce(world, data, track, static_cast<uint64_t>(seed));
    EXPECT_FALSE(r.enteredInContact) << "track " << track << " seed " << seed;
    laps.push_back(r.laps);
  }
  std::vector<int> sorted = laps;
  std::sort(sorted.begin(), sorted.end());
  int median = sorted[sorted.size() / 2];
  std::string all;
  for (int l : laps) all += std::to_string(l) + " ";
  RecordProperty("laps", all);
  std::printf("track %d median %d laps: %s\n", track, median, all.c_str());
  EXPECT_GE(median, 10) << all;
}

INSTANTIATE_TEST_SUITE_P(Tracks, AutoplaySoak, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace lapswap::race_test
