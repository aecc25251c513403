/*
 * Steps a race through Menu, StartCounting and Play, acting each frame on the state GameManager
 * holds. StartRun resets the selected track and begins the countdown, and in Play a new touch
 * swaps the runner's lane. The runner handles the crash: it calls SetGameEnd and later returns the
 * state to Menu, where Update starts another run or quits.
 */
#include "race/race_session.h"

#include <string>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/text_mesh.h"
#include "engine/world.h"
#include "race/quendle_script.h"
#include "race/track_control.h"

namespace lapswap {

TrackControl* RaceSession::Selected() const {
  // Tracks count from 1, so track 1 reads slot 0; a number outside 1 to 4 gives null.
  int i = GameManager::Of(world()).SelectedTrack - 1;
  return i >= 0 && i < static_cast<int>(trackControls.size()) ? trackControls[static_cast<size_t>(i)] : nullptr;
}

void RaceSession::Update() {
  GameManager& gm = GameManager::Of(world());
  switch (gm.gameState.value()) {
    case GameStates::Menu:
      if (runs_ > 0) {
        // Back from a crash: the menu is restored as the home screen does.
        if (TrackControl* track = Selected()) track->UpdateTrack();
        if (quendle) quendle->Reset();
        if (!restartRuns) {
          world().app.Quit();
          return;
        }
      }
      StartRun();
      break;
    case GameStates::StartCounting:
      countdown_ -= world().time.deltaTime;
      if (countdown_ <= 0) gm.gameState = GameStates::Play;
      break;
    case GameStates::Play:
      HandleTaps();
      break;
    default:
      break;
  }
}

void RaceSession::StartRun() {
  GameManager& gm = GameManager::Of(world());
  gm.gameState = GameStates::StartCounting;
  gm.BeginRun();
  if (TrackControl* track = Selected()) track->ResetGame();
  // Set after ResetGame, because a runner's Reset leaves laps at -1.
  gm.laps = 0;
  countdown_ = countdownSeconds;
  ++runs_;
}

void RaceSession::HandleTaps() {
  const Input& input = world().input;
  // Only a lone touch in its first frame counts, so a held finger swaps once.
  if (input.touchCount() != 1 || input.touches[0].phase != TouchPhase::Began) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(acSwap);
  if (quendle) quendle->SwapTrack();
}

void RaceSession::UpdateLapCount(int) {
  int laps = GameManager::Of(world()).laps;
  if (tmRoundsCount) tmRoundsCount->text = laps <= 0 ? "0" : std::to_string(laps);
  if (TrackControl* track = Selected()) track->ActionCheck();
}

void RaceSession::SetGameEnd() {
  GameManager& gm = GameManager::Of(world());
  if (!gm.gamePrefs || !gm.gamePrefs->Player) return;
  if (gm.gamePrefs->Player->SetTrackScore(gm.SelectedTrack - 1, gm.laps)) {
    world().trace.Emit("best", {{"track", gm.SelectedTrack}, {"laps", gm.laps}});
    gm.Save();
  }
}

}  // namespace lapswap
