#include "race/track_ladder.h"

namespace lapswap {
namespace {
struct Ladder {
  /// Last lap of the first and of the second speed band.
  int firstBandEnd, secondBandEnd;
  float firstBand, secondBand, rest;
  /// Opponents are queued at every even lap from 2 up to this one.
  int lastOpponentLap;
  /// Window changes (lap, width); a lap of 0 means none.
  int windowLap1;
  float window1;
  int windowLap2;
  float window2;
};

constexpr Ladder kLadders[4] = {
    {3, 8, 0.01f, 0.005f, 0.002f, 10, 0, 0, 0, 0},
    {4, 8, -0.01f, -0.005f, -0.003f, 14, 10, 0.15f, 14, 0.2f},
    {4, 8, 0.01f, 0.005f, 0.003f, 14, 10, 0.25f, 14, 0.3f},
    {3, 8, 0.005f, 0.002f, 0.001f, 14, 0, 0, 0, 0},
};
}  // namespace

std::optional<LadderStep> LadderFor(int track, int laps) {
  if (track < 1 || track > 4) return std::nullopt;
  const Ladder& l = kLadders[track - 1];
  LadderStep step;
  if (laps >= 1 && laps <= l.firstBandEnd)
    step.speedIncrease = l.firstBand;
  else if (laps > l.firstBandEnd && laps <= l.secondBandEnd)
    step.speedIncrease = l.secondBand;
  else
    step.speedIncrease = l.rest;
  if (l.windowLap1 != 0 && laps == l.windowLap1) step.window = l.window1;
  if (l.windowLap2 != 0 && laps == l.windowLap2) step.window = l.window2;
  step.addOpponent = laps >= 2 && laps <= l.lastOpponentLap && laps % 2 == 0;
  return step;
}

}  // namespace lapswap
