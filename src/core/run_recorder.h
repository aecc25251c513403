// Records the run being played: from the play button to the crash, each
// frame's step and every input, each placed in its frame, so that a server
// can play the run again with the game's own code and find the same laps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/game_states.h"
#include "data/run_replay.h"
#include "services/recorded_run.h"

namespace lapswap {

class World;

class RunRecorder {
 public:
  /// Starts recording in `world` (any earlier recording is dropped), which
  /// then places each input in its frame; called at the play button, before
  /// the frames of the run. The world outlives the recording.
  void Begin(World& world, int track, uint64_t seed, std::optional<RunTicket> ticket);
  bool recording() const { return state_ && state_->recording; }
  /// A lane change of the player during the run.
  void NoteTap();
  /// A change of game state: the countdown's end, pause, resume and leaving
  /// the run are inputs; a crash stops the recording, leaving ends it.
  void NoteState(GameStates from, GameStates to);
  /// The run just ended with `laps`, once; nothing when no run was recorded.
  std::optional<RecordedRun> Finish(int laps);

 private:
  struct State {
    const World* world = nullptr;
    bool recording = false;
    bool stopped = false;  ///< crashed: kept until Finish or the next Begin
    RecordedRun run;
  };
  void Note(RunInput input);

  // Shared with the world's frame observer, which may outlive the recording.
  std::shared_ptr<State> state_;
};

}  // namespace lapswap
