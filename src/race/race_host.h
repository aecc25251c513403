// What the runner reports to the screen that hosts a run: the lap count after
// every lap (and after a reset) and the end of the run. The home screen is one
// host; the race-only scene of `--race N` has its own (RaceSession).
#pragma once

namespace lapswap {

class RaceHost {
 public:
  virtual ~RaceHost() = default;
  /// Shows the manager's laps ("0" for 0 or less) and runs the selected
  /// track's ladder step; `count` is informational.
  virtual void UpdateLapCount(int count) = 0;
  /// Records the run's score; called while the state is still Play.
  virtual void SetGameEnd() = 0;
};

}  // namespace lapswap
