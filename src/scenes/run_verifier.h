// Proves a run's laps by playing it again, headless, with the game's own
// race code: the track, the runner and its opponents as the home screen
// builds them, the run's generator seeded from the run's seed, and every
// recorded frame step and input given back where it came.
// One verification at a time per thread; threads may verify side by side.
#pragma once

#include <cstdint>
#include <string>

#include "data/run_replay.h"

namespace lapswap {

struct TrackData;

struct RunVerdict {
  /// False when the replay is no run of the game, or took too long to play.
  bool valid = false;
  std::string error;
  /// The laps the replay reached (at its crash when it crashed).
  int laps = 0;
  /// The run ended in a crash in its last frame.
  bool crashed = false;
  int64_t frames = 0;
};

struct VerifyLimits {
  /// CPU seconds one verification may spend on this thread.
  double cpuSeconds = 2;
};

/// Plays `replay` on track `track` (1 to 4, `data` its track file) with
/// `seed`. Valid when every input fits the game's state and the run crashes
/// in its last frame; then `laps` are the laps it really reached.
RunVerdict VerifyRun(const TrackData& data, int track, uint64_t seed, const RunReplay& replay,
                     const VerifyLimits& limits = {});

}  // namespace lapswap
