// Plays a recorded run again inside a race scene: the host of the runner's
// reports (as the home screen is) and the hand that gives each recorded
// input back in its frame and slot. Created after the track and the runner,
// so its update comes after theirs, where the home screen's does.
#pragma once

#include <string>

#include "data/run_replay.h"
#include "engine/component.h"
#include "race/race_host.h"

namespace lapswap {

class QuendleScript;
class TrackControl;

class RunReplayer : public ComponentOf<RunReplayer>, public RaceHost {
 public:
  const RunReplay* replay = nullptr;
  TrackControl* control = nullptr;
  QuendleScript* quendle = nullptr;

  /// Frame `frame` is next: gives back the inputs that came before it.
  void BeginFrame(int64_t frame);
  void OnInput() override;
  void Update() override;

  void UpdateLapCount(int count) override;
  void SetGameEnd() override;

  bool crashed() const { return crashed_; }
  /// The laps at the crash.
  int laps() const { return laps_; }
  /// Why the replay cannot be a run of the game; empty while it can.
  const std::string& error() const { return error_; }

 private:
  void Apply(RunSlot slot);
  void Give(RunInput input);

  int64_t frame_ = -1;
  size_t next_ = 0;
  bool crashed_ = false;
  int laps_ = 0;
  std::string error_;
};

}  // namespace lapswap
