/*
 * Looks up what one lap count changes: a speed band covers a range of laps, while windows and
 * opponents need an exact match.
 */
#include "race/track_ladder.h"

#include <algorithm>

namespace lapswap {

LadderStep TrackLadder::StepFor(int laps) const {
  LadderStep step;
  step.speedIncrease = otherLapsIncrease;
  if (laps >= 1) {
    // With bands ending at 5 and 10, lap 7 skips the first and takes the second.
    for (const SpeedBand& band : speedBands)
      if (laps <= band.lastLap) {
        step.speedIncrease = band.increase;
        break;
      }
  }
  for (const Window& w : windows)
    if (w.lap == laps) step.window = w.width;
  step.addOpponent = std::find(opponentLaps.begin(), opponentLaps.end(), laps) != opponentLaps.end();
  return step;
}

}  // namespace lapswap
