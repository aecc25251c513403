// Runs races without the home screen (lapswap --race N): it hosts the
// runner's reports (lap counter, best score) and drives each run as the home
// screen would: reset, a short countdown, Play with taps changing lanes, and
// after the crash and the runner's return to Menu either a new run or quit.
#pragma once

#include <array>

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "race/race_host.h"

namespace lapswap {

class QuendleScript;
class TextMesh;
class TrackControl;

class RaceSession : public ComponentOf<RaceSession>, public RaceHost {
 public:
  /// The four tracks' controllers (index SelectedTrack - 1); only the raced one is needed.
  std::array<TrackControl*, 4> trackControls{};
  QuendleScript* quendle = nullptr;
  /// The lap counter.
  TextMesh* tmRoundsCount = nullptr;
  /// Lane-change sound of a tap.
  AudioClipPtr acSwap;
  /// Seconds of StartCounting before Play.
  float countdownSeconds = 3;
  /// Start a new run each time the state returns to Menu; otherwise quit then.
  bool restartRuns = true;

  void Update() override;

  void UpdateLapCount(int count) override;
  void SetGameEnd() override;

  /// Runs started so far.
  int runs() const { return runs_; }

 private:
  TrackControl* Selected() const;
  void StartRun();
  void HandleTaps();

  float countdown_ = 0;
  int runs_ = 0;
};

}  // namespace lapswap
