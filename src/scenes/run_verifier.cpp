#include "scenes/run_verifier.h"

#include <ctime>

#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/world.h"
#include "race/opponent_ctrl.h"
#include "race/quendle_script.h"
#include "race/run_replayer.h"
#include "race/track_control.h"
#include "race/track_data.h"
#include "scenes/race_scene.h"

namespace lapswap {
namespace {
/// A data folder that can never exist: a replay reads no save file and writes none.
constexpr const char* kNoDataDir = "/dev/null/lapswap-replay";
/// The one menu frame before the play button, as a player always has.
constexpr float kMenuFrame = 1.0f / 60;
/// Frames between looks at the CPU clock.
constexpr int64_t kClockEvery = 256;

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

RunVerdict VerifyRun(const TrackData& data, int track, uint64_t seed, const RunReplay& replay,
                     const VerifyLimits& limits) {
  const double started = ThreadCpuSeconds();
  // A world of its own, so its game manager is fresh and shared with no other replay.
  RunVerdict result = [&] {
    World world;
    world.app.dataDir = kNoDataDir;
    GameManager& gm = GameManager::Of(world);
    gm.SelectedTrack = track;
    gm.gameState = GameStates::Menu;

    RaceArt art = SilentRaceArt();
    TrackControl* control;
    QuendleScript* quendle;
    RunReplayer* replayer;
    {
      // The home screen's order: the track before the runner, the host last.
      World::BuildScope scope(world);
      BuildMainCamera(world);
      BuildSoundManager(world);
      control = BuildTrackObjects(world, data, track, nullptr, art);
      quendle = BuildRunner(world, art, nullptr);
      control->quendle = quendle;
      for (OpponentCtrl* opponent : control->opponents) opponent->quendleScript = quendle;
      replayer = world.Create("RunReplayer")->AddComponent<RunReplayer>();
      replayer->replay = &replay;
      replayer->control = control;
      replayer->quendle = quendle;
      quendle->homeGUI = replayer;
    }
    control->gameObject().SetActive(true);
    world.Frame(kMenuFrame);

    // The play button.
    gm.gameState = GameStates::StartCounting;
    gm.StartRunClock(seed);
    control->ResetGame();
    gm.laps = 0;

    RunVerdict v;
    const auto frames = static_cast<int64_t>(replay.dts.size());
    for (int64_t f = 0; f < frames; ++f) {
      if (replayer->crashed()) {
        v.error = "frames after the crash in frame " + std::to_string(f - 1);
        break;
      }
      if (f % kClockEvery == 0 && ThreadCpuSeconds() - started > limits.cpuSeconds) {
        v.error = "the replay takes too long to play";
        break;
      }
      replayer->BeginFrame(f);
      world.Frame(replay.dts[static_cast<size_t>(f)]);
      v.frames = f + 1;
      if (!replayer->error().empty()) break;
    }
    if (v.error.empty()) v.error = replayer->error();
    v.crashed = replayer->crashed() && v.frames == frames;
    v.laps = replayer->crashed() ? replayer->laps() : std::max(0, gm.laps);
    if (v.error.empty() && !v.crashed) v.error = "the run does not end in a crash";
    v.valid = v.error.empty();
    return v;
  }();
  return result;
}

}  // namespace lapswap
