/*
 * Runs one track through enabling, the reset before a run, lap counts and the entry of further
 * opponents. OnEnable hands the runner and the opponents the track's path, and ResetGame places
 * the starting field. ActionCheck then applies the ladder step for the manager's current laps,
 * which may queue an opponent that a later Update lets in. The queue lives in addingOpponent, with
 * currentOpponents and addindex telling which opponent and which entry slot come next, so
 * ResetGame has to come before the first ActionCheck of a run.
 */
#include "race/track_control.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "camera/camera_extensions.h"
#include "core/game_manager.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/tween/progress_tween.h"
#include "engine/world.h"
#include "race/opponent_ctrl.h"
#include "race/quendle_script.h"

namespace lapswap {
namespace {
/// Speed of every opponent while the track is set up (they are hidden in Menu).
constexpr float kOpponentSetUpSpeed = 0.1f;
constexpr const char* kStatisticsDisplay = "GameDisplay/GUI/Statistics";
}  // namespace

void TrackControl::OnEnable() {
  if (Camera* camera = Camera::main(world())) {
    if (auto* fit = camera->gameObject().GetComponent<CameraExtensions>()) {
      fit->trToSnap = trSideMarker;
      fit->trTopMarker = trTopMarker;
    }
  }
  addingOpponent = nullptr;
  SceneObject* slot = gameObject().FindChild("StatisticsPosition");
  trStatistics = slot ? &slot->transform() : nullptr;
  if (SceneObject* statistics = world().FindAny(kStatisticsDisplay); statistics && trStatistics)
    statistics->transform().SetPosition(trStatistics->position());
  if (quendle) {
    quendle->gameObject().SetActive(true);
    quendle->SetUp(path, quendleMenuSpeed, lineChangeDistance, reverseForward);
  }
  for (OpponentCtrl* o : opponents) o->SetUp(path, opponentReverse, kOpponentSetUpSpeed, lineChangeDistance);
  // Comes after the SetUp calls, because in Menu it switches the opponents off again.
  UpdateTrack();
}

void TrackControl::OnDisable() {
  // Hides the runner as well as stopping it. Where two controllers share one runner, the old one
  // must be disabled before the new one is enabled, or the runner ends up hidden.
  if (!quendle) return;
  if (quendle->tweenInterpolator) quendle->tweenInterpolator->Stop();
  quendle->gameObject().SetActive(false);
}

void TrackControl::UpdateTrack() {
  if (GameManager::Of(world()).gameState != GameStates::Menu) {
    // Outside Menu only the scenery is switched; the opponents and their count stay as they are,
    // so a call during a run does not disturb it.
    DisableInMenu(true);
    return;
  }
  DisableInMenu(false);
  for (OpponentCtrl* o : opponents) o->gameObject().SetActive(false);
  currentOpponents = 0;
}

void TrackControl::DisableInMenu(bool state) {
  for (SceneObject* o : goDisableInMenu)
    if (o) o->SetActive(state);
}

void TrackControl::ResetGame() {
  // AddOpponent raises the index before using it, so -1 makes the first queued opponent take slot
  // 0.
  addindex = -1;
  // An opponent still queued from the last run has no slot in this one.
  addingOpponent = nullptr;
  if (quendle) {
    quendle->Reset();
    quendle->minSwapDistance = startSwapDistance;
  }
  currentOpponents = 0;
  // Has to run before the loop: in Menu it hides the opponents and zeroes the count, which would
  // undo the placing below.
  UpdateTrack();
  for (size_t i = 0; i < opponents.size(); ++i) {
    // A starter needs both a position and a speed, so the active ones form the front of the list.
    // With 2 of each and 5 opponents, 0 and 1 start, the count ends at 2, and AddOpponent takes
    // opponent 2 next.
    if (i < opponentStartingPos.size() && i < opponentStartSpeed.size()) {
      opponents[i]->Reset(opponentStartingPos[i], opponentStartSpeed[i]);
      opponents[i]->gameObject().SetActive(true);
      ++currentOpponents;
    } else {
      opponents[i]->PlaceOnStartLane();
      opponents[i]->gameObject().SetActive(false);
    }
  }
}

void TrackControl::ActionCheck() {
  switch (GameManager::Of(world()).SelectedTrack) {
    case 1:
      Track1Actions();
      break;
    case 2:
      Track2Actions();
      break;
    case 3:
      Track3Actions();
      break;
    case 4:
      Track4Actions();
      break;
    default:
      break;
  }
}

void TrackControl::Track1Actions() { RunLadder(); }
void TrackControl::Track2Actions() { RunLadder(); }
void TrackControl::Track3Actions() { RunLadder(); }
void TrackControl::Track4Actions() { RunLadder(); }

void TrackControl::RunLadder() {
  LadderStep step = ladder.StepFor(GameManager::Of(world()).laps);
  if (quendle) {
    quendle->IncreaseSpeed(step.speedIncrease);
    if (step.window) quendle->minSwapDistance = *step.window;
  }
  if (step.addOpponent) AddOpponent();
}

void TrackControl::AddOpponent() {
  // Returns before addindex moves, so slot and opponent stay in step when the field is full.
  if (currentOpponents >= static_cast<int>(opponents.size())) return;
  ++addindex;
  addingOpponent = opponents[static_cast<size_t>(currentOpponents)];
  ++currentOpponents;
}

void TrackControl::Update() { BringInQueued(); }

void TrackControl::BringInQueued() {
  if (!addingOpponent) return;
  GameStates state = GameManager::Of(world()).gameState;
  if (state != GameStates::StartCounting && state != GameStates::Play && state != GameStates::PauseMenu) {
    // The run it was queued for is over: it would enter a menu or a crash.
    addingOpponent = nullptr;
    return;
  }
  int k = addindex;
  if (k < 0 || k >= static_cast<int>(opponentAddPos.size()) || k >= static_cast<int>(addPosDelta.size()) ||
      !opponentAddPos[static_cast<size_t>(k)] || !opponentAddPos[static_cast<size_t>(k)]->tweenInterpolator) {
    // No reference for this slot: the opponent cannot be placed.
    addingOpponent = nullptr;
    return;
  }
  float target = opponentAddPos[static_cast<size_t>(k)]->tweenInterpolator->t() + addPosDelta[static_cast<size_t>(k)];
  // Brings the sum back onto the closed path: 0.9 + 0.3 gives 1.2 and becomes 0.2, while 0.1 - 0.3
  // gives -0.2 and becomes 0.8. One correction is enough because the offset is less than a whole
  // lap.
  if (target > 1) target -= 1;
  if (target < 0) target += 1;
  // Leaves the opponent queued, so the next Update tries again from wherever the reference has
  // moved to.
  if (quendle && !quendle->CanOpponentSwap(target)) return;

  OpponentCtrl* entering = addingOpponent;
  entering->gameObject().SetActive(true);
  entering->SetPosition(target, opponentStartSpeed.empty() ? 0 : opponentStartSpeed[0]);
  if (goAddParticle) {
    goAddParticle->transform().SetPosition(entering->transform().position());
    goAddParticle->SetActive(true);
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(acAddAudio);
  addingOpponent = nullptr;
  auto index = std::find(opponents.begin(), opponents.end(), entering) - opponents.begin();
  world().trace.Emit("opponent", {{"track", trackNumber}, {"index", index}, {"t", target}});
}

}  // namespace lapswap
