/*
 * Records one run at a time as its frame lengths plus the inputs placed among them. Begin opens a
 * fresh state and hooks the world's frame observer, and the Note methods add events while
 * recording is on. A crash stops recording but keeps the run, and Finish adds the laps and hands
 * it out.
 */
#include "core/run_recorder.h"

#include "engine/world.h"

namespace lapswap {

void RunRecorder::Begin(World& world, int track, uint64_t seed, std::optional<RunTicket> ticket) {
  if (state_) state_->recording = false;
  state_ = std::make_shared<State>();
  state_->world = &world;
  state_->recording = true;
  state_->run.track = track;
  state_->run.seed = seed;
  state_->run.ticket = std::move(ticket);
  // The observer shares ownership of the state, so it stays valid after the recorder lets go and
  // merely does nothing once recording is off.
  world.frameObserver = [state = state_](float dt) {
    if (state->recording) state->run.replay.dts.push_back(dt);
  };
}

void RunRecorder::Note(RunInput input) {
  if (!recording()) return;
  FramePass pass = state_->world->pass();
  RunEvent event;
  event.input = input;
  // With 10 lengths recorded, an input inside a frame gets index 9 and one between frames gets 10.
  auto frames = static_cast<int64_t>(state_->run.replay.dts.size());
  // Between frames an input belongs to the frame that comes next.
  event.frame = pass == FramePass::Outside ? frames : frames - 1;
  switch (pass) {
    case FramePass::Outside:
    case FramePass::Starts:
      event.slot = RunSlot::Before;
      break;
    case FramePass::Input:
      event.slot = RunSlot::Input;
      break;
    default:
      event.slot = RunSlot::Update;
      break;
  }
  if (event.frame < 0) {
    // Still in the frame of the play button: it acts before the first frame.
    event.frame = 0;
    event.slot = RunSlot::Before;
  }
  state_->run.replay.events.push_back(event);
}

void RunRecorder::NoteTap() { Note(RunInput::Tap); }

void RunRecorder::NoteState(GameStates from, GameStates to) {
  if (!recording()) return;
  switch (to) {
    case GameStates::Play:
      Note(from == GameStates::PauseMenu ? RunInput::Resume : RunInput::Go);
      break;
    case GameStates::PauseMenu:
      Note(RunInput::Pause);
      break;
    case GameStates::Killed:
      state_->recording = false;
      // Lets Finish tell a crashed run, which has a result, from one that was abandoned.
      state_->stopped = true;
      break;
    case GameStates::Menu:
      // A run left before its crash has no result.
      state_->recording = false;
      state_.reset();
      break;
    case GameStates::StartCounting:
      break;
  }
}

std::optional<RecordedRun> RunRecorder::Finish(int laps) {
  if (!state_ || (!state_->recording && !state_->stopped)) return std::nullopt;
  // Moving the state out leaves the recorder empty, so another Finish returns nothing.
  std::shared_ptr<State> state = std::move(state_);
  state->recording = false;
  state->run.laps = laps;
  return std::move(state->run);
}

}  // namespace lapswap
