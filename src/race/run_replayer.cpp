/*
 * Feeds a recorded run's inputs back into the game at the frame and slot each is marked with.
 * BeginFrame, OnInput and Update each offer one slot to Apply, which walks the events with a
 * single cursor and passes matches to Give. As the race's host, it also keeps the lap count at the
 * crash.
 */
#include "race/run_replayer.h"

#include "core/game_manager.h"
#include "race/quendle_script.h"
#include "race/track_control.h"

namespace lapswap {

void RunReplayer::BeginFrame(int64_t frame) {
  frame_ = frame;
  Apply(RunSlot::Before);
}

void RunReplayer::OnInput() { Apply(RunSlot::Input); }

void RunReplayer::Update() { Apply(RunSlot::Update); }

void RunReplayer::Apply(RunSlot slot) {
  if (!replay) return;
  // Events must be sorted by frame and slot order: one whose moment never comes holds back all
  // those behind it.
  while (next_ < replay->events.size() && replay->events[next_].frame == frame_ && replay->events[next_].slot == slot) {
    Give(replay->events[next_].input);
    ++next_;
  }
}

void RunReplayer::Give(RunInput input) {
  // The first error stays: later events are still consumed but change nothing.
  if (!error_.empty()) return;
  GameManager& gm = GameManager::Of(world());
  GameStates state = gm.gameState;
  // Each input is taken only where the game takes it: anything else is not a run.
  auto refuse = [&] {
    error_ = std::string("\"") + RunInputName(input) + "\" in frame " + std::to_string(frame_) + " while " +
             GameStateName(state);
  };
  switch (input) {
    case RunInput::Go:
      if (state != GameStates::StartCounting) return refuse();
      gm.gameState = GameStates::Play;
      break;
    case RunInput::Tap:
      if (state != GameStates::Play) return refuse();
      if (quendle) quendle->SwapTrack();
      break;
    case RunInput::Pause:
      if (state != GameStates::Play) return refuse();
      gm.gameState = GameStates::PauseMenu;
      break;
    case RunInput::Resume:
      if (state != GameStates::PauseMenu) return refuse();
      gm.gameState = GameStates::Play;
      break;
    case RunInput::Back:
      error_ = "the run was left in frame " + std::to_string(frame_) + " and has no result";
      break;
  }
}

void RunReplayer::UpdateLapCount(int) {
  if (control) control->ActionCheck();
}

void RunReplayer::SetGameEnd() {
  crashed_ = true;
  laps_ = GameManager::Of(world()).laps;
}

}  // namespace lapswap
