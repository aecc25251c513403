// A race on track 4 played by the autoplay bot, timed frame by frame apart
// for the bot's step and for the game's frame (World::Frame): early, while
// the starting opponents are alone, and late, once every opponent is in.
// The difference over the opponents that joined is the cost per opponent.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/world.h"
#include "race/autoplay_bot.h"
#include "race/track_data.h"
#include "scenes/race_scene.h"

namespace lapswap {
namespace {

constexpr int kTrack = 4;
constexpr float kDt = 1 / 60.0f;
/// Frames of a race at most before every opponent is in.
constexpr int kMaxWarmUpFrames = 60 * 60 * 10;

class Race {
 public:
  Race() : dir_(std::filesystem::temp_directory_path() / ("lapswap_race_bench_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    world_.app.dataDir = dir_.string();
    Result<TrackData> track = LoadTrackData(TrackFilePath(LAPSWAP_ASSET_DIR, kTrack));
    if (!track) {
      error_ = track.ErrorMessage();
      return;
    }
    opponents_ = track->opponentCount;
    world_.RegisterScene("Race", [data = *track](World& w) { BuildRaceScene(w, kTrack, data, SilentRaceArt(), true); });
    world_.LoadSceneNow("Race");
  }
  ~Race() { std::filesystem::remove_all(dir_); }

  const std::string& error() const { return error_; }
  int opponentCount() const { return opponents_; }
  int ActiveOpponents() const {
    int n = 0;
    for (const SceneObject* o : world_.objects())
      if (o->name().rfind("Opponent", 0) == 0 && o->activeInHierarchy()) ++n;
    return n;
  }
  bool Playing() const {
    const GameManager* gm = GameManager::Find(world_);
    return gm && gm->gameState == GameStates::Play;
  }

  /// One frame: the bot looks and taps, then the world runs; the seconds of each.
  void Frame(double* botSeconds, double* gameSeconds) {
    using Clock = std::chrono::steady_clock;
    world_.input = Input{};
    auto t0 = Clock::now();
    bot_.BeforeFrame(world_);
    auto t1 = Clock::now();
    world_.Frame(kDt);
    auto t2 = Clock::now();
    *botSeconds = std::chrono::duration<double>(t1 - t0).count();
    *gameSeconds = std::chrono::duration<double>(t2 - t1).count();
  }
  void Frames(int n) {
    double bot, game;
    for (int i = 0; i < n; ++i) Frame(&bot, &game);
  }
  /// Runs until the run has started (early) or until every opponent is in (late).
  bool Reach(bool late) {
    double bot, game;
    for (int i = 0; i < kMaxWarmUpFrames; ++i) {
      if (Playing() && (!late || ActiveOpponents() == opponents_)) return true;
      Frame(&bot, &game);
    }
    return false;
  }

 private:
  std::filesystem::path dir_;
  World world_;
  AutoplayBot bot_;
  std::string error_;
  int opponents_ = 0;
};

enum class Timed { Game, Bot };

void RaceFrames(benchmark::State& state, bool late, Timed timed) {
  Race race;
  if (!race.error().empty() || !race.Reach(late)) {
    state.SkipWithError(race.error().empty() ? "the race did not get there" : race.error().c_str());
    return;
  }
  const int opponents = race.ActiveOpponents();
  for (auto _ : state) {
    double bot, game;
    race.Frame(&bot, &game);
    state.SetIterationTime(timed == Timed::Game ? game : bot);
  }
  state.counters["opponents"] = opponents;
  state.counters["stillPlaying"] = race.Playing();
}

void BM_GameFrameEarly(benchmark::State& state) { RaceFrames(state, false, Timed::Game); }
void BM_GameFrameLate(benchmark::State& state) { RaceFrames(state, true, Timed::Game); }
void BM_BotStepEarly(benchmark::State& state) { RaceFrames(state, false, Timed::Bot); }
void BM_BotStepLate(benchmark::State& state) { RaceFrames(state, true, Timed::Bot); }
// Early frames end when the next opponent joins, a few hundred frames in.
BENCHMARK(BM_GameFrameEarly)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameLate)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BotStepEarly)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BotStepLate)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lapswap

BENCHMARK_MAIN();
