// A track's difficulty ladder, part of its track file: for a lap count, how
// much the runner speeds up, whether the guard window widens, and whether a
// further opponent is queued. Track 2's runner runs with negative speed, so
// its amounts are negative (faster in its own direction).
#pragma once

#include <optional>
#include <vector>

namespace lapswap {

struct LadderStep {
  float speedIncrease = 0;
  /// The runner's new minSwapDistance, set before any opponent is queued.
  std::optional<float> window;
  bool addOpponent = false;
};

struct TrackLadder {
  /// The laps after the previous band's last lap (after lap 0 for the first)
  /// up to and including `lastLap` speed the runner up by `increase`.
  struct SpeedBand {
    int lastLap = 0;
    float increase = 0;
  };
  /// At lap `lap` the guard window becomes `width`.
  struct Window {
    int lap = 0;
    float width = 0;
  };
  /// In rising order of their last laps.
  std::vector<SpeedBand> speedBands;
  /// The increase of every lap count outside the bands: 0 and below, and after the last band.
  float otherLapsIncrease = 0;
  /// In rising order of their laps.
  std::vector<Window> windows;
  /// The laps that queue a further opponent, rising.
  std::vector<int> opponentLaps;

  /// The step for `laps` (-1 right after a reset, then 0, 1, 2 …).
  LadderStep StepFor(int laps) const;
};

}  // namespace lapswap
