// The difficulty ladders of the four tracks: for a lap count, how much the
// runner speeds up, whether the guard window widens, and whether a further
// opponent is queued. Track 2's runner runs with negative speed, so its
// amounts are negative (faster in its own direction).
#pragma once

#include <optional>

namespace lapswap {

struct LadderStep {
  float speedIncrease = 0;
  /// The runner's new minSwapDistance, set before any opponent is queued.
  std::optional<float> window;
  bool addOpponent = false;
};

/// The step of track `track` (1 to 4) for `laps`; nothing for another track.
std::optional<LadderStep> LadderFor(int track, int laps);

}  // namespace lapswap
