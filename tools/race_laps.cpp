// How far the bot gets on each track: the laps of its first run on seeds 1
// to N, and their median (with the median seconds of play), for the perfect
// bot or one that sees the world late as a person does. Each run is the race-only scene of `lapswap --race
// N --autoplay`, without pictures or sound, stopped at its crash.
//   build/tools/race_laps --reaction 0.25 --seeds 20
//   build/tools/race_laps --track 4 --lap-cap 300
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/world.h"
#include "race/autoplay_bot.h"
#include "race/track_data.h"
#include "scenes/race_scene.h"

namespace lapswap {
namespace {

constexpr float kDt = 1.0f / 60;
/// Seconds a lap takes at most, so a run that cannot end is cut off.
constexpr int kFramesPerLapCap = 60 * 20;

/// How far the first run got: its laps (at most the cap) and its seconds of Play.
struct RunLength {
  int laps = 0;
  double seconds = 0;
};

template <class T>
double Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // The median of an even count is the mean of the middle two.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

/// The first run on `track` with `seed`, stopped at its crash or at `cap` laps.
RunLength FirstRun(const TrackData& data, int track, uint64_t seed, float reaction, int cap,
                   const std::string& dataDir) {
  World world;
  world.app.dataDir = dataDir;
  world.random.Seed(seed);
  BuildRaceScene(world, track, data, SilentRaceArt(), true);
  AutoplayBot bot(reaction);
  GameManager& gm = GameManager::Of(world);
  RunLength run;
  int64_t playFrames = 0;
  for (int64_t frame = 0; frame < static_cast<int64_t>(cap + 1) * kFramesPerLapCap; ++frame) {
    world.input = Input{};
    bot.BeforeFrame(world);
    world.Frame(kDt);
    if (gm.gameState == GameStates::Play) ++playFrames;
    if ((playFrames > 0 && gm.gameState == GameStates::Killed) || gm.laps >= cap) break;
  }
  run.laps = std::min(gm.laps, cap);
  run.seconds = static_cast<double>(playFrames) * kDt;
  return run;
}

}  // namespace
}  // namespace lapswap

int main(int argc, char** argv) {
  using namespace lapswap;
  float reaction = 0;
  int seeds = 20;
  int cap = 200;
  std::vector<int> tracks{1, 2, 3, 4};
  CLI::App app{"Laps of the bot's first run on each track, seed by seed, and their median."};
  app.add_option("--reaction", reaction, "Seconds the bot sees the world late (0: the perfect bot)")
      ->check(CLI::Range(0.0f, 5.0f));
  app.add_option("--seeds", seeds, "Seeds 1 to N")->check(CLI::Range(1, 100000));
  app.add_option("--lap-cap", cap, "A run that reaches this many laps stops there")->check(CLI::Range(1, 100000));
  app.add_option("--track", tracks, "Tracks to run (1 to 4; default all)")->check(CLI::Range(1, 4));
  CLI11_PARSE(app, argc, argv);

  SetLogSink([](const std::string&) {});
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("race_laps_" + std::to_string(getpid()));
  std::filesystem::create_directories(dataDir);
  std::printf("bot reaction %.3g s, first runs of seeds 1-%d, laps capped at %d\n", reaction, seeds, cap);
  int code = 0;
  for (int track : tracks) {
    Result<TrackData> data = LoadTrackData(TrackFilePath(AssetDir(), track));
    if (!data) {
      std::fprintf(stderr, "race_laps: %s\n", data.ErrorMessage().c_str());
      code = 1;
      continue;
    }
    std::vector<int> laps;
    std::vector<double> seconds;
    for (int seed = 1; seed <= seeds; ++seed) {
      RunLength run = FirstRun(*data, track, static_cast<uint64_t>(seed), reaction, cap, dataDir.string());
      laps.push_back(run.laps);
      seconds.push_back(run.seconds);
    }
    std::printf("track %d: median %g laps (%.0f s):", track, Median(laps), Median(seconds));
    for (int l : laps) std::printf(" %d", l);
    std::printf("\n");
    std::fflush(stdout);
  }
  std::filesystem::remove_all(dataDir);
  return code;
}
