/*
 * Feeds the lanes their points and brings opponents into a run one at a time. SetTrack1Challenge
 * only schedules an opponent by storing its index in iActivateIndex; OnHomeFrame then keeps
 * calling CheckActivateGo during Play until the gap to the player fits and the opponent is
 * switched on. goEnemys and scEnemy share their indices, so OnHomeCreated has to run again if the
 * row changes.
 */
#include "lanes/lane_runners.h"

#include "core/game_manager.h"
#include "engine/object.h"
#include "lanes/enemy_script.h"
#include "lanes/player_script.h"
#include "lanes/spline.h"

namespace lapswap {
namespace {

// Deferred activation: the reference opponent must be this far ahead of the player.
constexpr float kActivateLeadMin = 0.4f;
constexpr float kActivateLeadMax = 0.7f;
constexpr float kActivateAhead = 0.2f;
// The last of the row enters closer behind the reference opponent.
constexpr int32_t kCloseEntryIndex = 7;
constexpr float kCloseEntryAhead = 0.1f;

constexpr float kSpeedStep = 0.5f;
constexpr float kLateSpeedStep = 0.01f;
constexpr float kIntervalStep = 0.5f;

Spline::Path MarkerPath(const std::vector<SceneObject*>& markers) {
  std::vector<Vec3> positions;
  // Empty marker slots are dropped, so the points after them move up one index.
  for (SceneObject* marker : markers)
    if (marker) positions.push_back(marker->transform().position());
  return Spline::Path::FromPositions(positions);
}

}  // namespace

void LaneRunners::OnHomeCreated(Spline& lanes) {
  iActivateIndex = -1;
  lanes.SetPath(1, MarkerPath(trPath1));
  lanes.SetPath(2, MarkerPath(trPath2));
  scEnemy.clear();
  // A missing opponent still adds a nullptr, which keeps index k the same in both lists.
  for (SceneObject* enemy : goEnemys) scEnemy.push_back(enemy ? enemy->GetComponent<EnemyScript>() : nullptr);
}

void LaneRunners::OnHomeFirstRun() {
  ps = goPlayer ? goPlayer->GetComponent<PlayerScript>() : nullptr;
  if (goPlayer) goPlayer->SetActive(false);
}

void LaneRunners::OnRunStart() { nextChallenge = 0; }

void LaneRunners::OnHomeFrame() {
  if (gm->gameState == GameStates::Play && iActivateIndex >= 0) CheckActivateGo();
}

void LaneRunners::OnMenuReturn() {
  if (goPlayer) goPlayer->SetActive(false);
  DisableAllEnemys();
}

void LaneRunners::FlipPlayerLane() {
  if (ps) ps->SwapTrack();
}

void LaneRunners::CheckActivateGo() {
  const size_t k = static_cast<size_t>(iActivateIndex);
  if (scEnemy.empty() || !scEnemy[0] || iActivateIndex < 0 || k >= scEnemy.size() || k >= goEnemys.size() ||
      !scEnemy[k] || !goEnemys[k]) {
    return;
  }
  const float reference = scEnemy[0]->t;
  const float playerT = gm->playerT;
  // Wraps across the start point: reference 0.1 and player 0.6 give 0.5. Equal parameters count as
  // a full lap, outside the window.
  const float lead = reference - playerT + (reference <= playerT ? 1.0f : 0.0f);
  // The schedule stays set here, so the check repeats on the next frame.
  if (lead < kActivateLeadMin || lead >= kActivateLeadMax) return;

  float startT = reference + (iActivateIndex == kCloseEntryIndex ? kCloseEntryAhead : kActivateAhead);
  // A reference at 0.9 gives 1.1, which becomes 0.1.
  if (startT > 1) startT -= 1;
  // Must be set before activation, because OnEnable copies startT into t and places the runner
  // from it.
  scEnemy[k]->startT = startT;
  // Its enable step places it at startT on a random lane, with a boost.
  goEnemys[k]->SetActive(true);
  iActivateIndex = -1;
}

PlayerScript* LaneRunners::LadderPlayer() const { return goPlayer ? goPlayer->GetComponent<PlayerScript>() : nullptr; }

void LaneRunners::RaisePlayerSpeed(float amount) const {
  // Only currentSpeed grows; the player's next enable puts it back to maxSpeed.
  if (PlayerScript* player = LadderPlayer()) player->currentSpeed += amount;
}

void LaneRunners::LowerSwitchIntervals() const {
  for (EnemyScript* enemy : scEnemy) {
    if (!enemy) continue;
    enemy->switchIntervalMin -= kIntervalStep;
    enemy->switchIntervalMax -= kIntervalStep;
  }
}

void LaneRunners::SetPaceDistance(float distance) const {
  for (size_t i = 1; i < scEnemy.size(); ++i)
    if (scEnemy[i]) scEnemy[i]->deltaDistanceDef = distance;
}

void LaneRunners::SetTrack1Challenge() {
  const int32_t row = nextChallenge;
  // Row 0 changes nothing but the row, whatever the lap count.
  if (row == 0) {
    nextChallenge = 2;
    return;
  }
  // A row waits for its lap; if the laps have run ahead, rows catch up one per call.
  if (gm->laps < row) return;

  // Most rows hand over to the row two laps later.
  int32_t next = row + 2;
  // The rows run 2, 3, 4, 8, then every second lap; from 26 on, the default case applies.
  switch (row) {
    case 2:
    case 3:
      RaisePlayerSpeed(kSpeedStep);
      next = row + 1;
      break;
    case 4:
      iActivateIndex = 3;
      SetPaceDistance(4);
      if (!scEnemy.empty() && scEnemy[0]) {
        // maxSpeed has to change as well, since the opponent's Update derives currentSpeed from
        // it.
        scEnemy[0]->maxSpeed = 1.2f;
        scEnemy[0]->currentSpeed = 1.2f;
      }
      next = 8;
      break;
    case 8:
      iActivateIndex = 4;
      break;
    case 10:
    case 12:
    case 16:
      LowerSwitchIntervals();
      break;
    case 14:
      RaisePlayerSpeed(kSpeedStep);
      LowerSwitchIntervals();
      break;
    case 18:
      iActivateIndex = 5;
      SetPaceDistance(3.8f);
      RaisePlayerSpeed(kSpeedStep);
      break;
    case 20:
      RaisePlayerSpeed(kSpeedStep);
      RaisePlayerSpeed(kSpeedStep);
      break;
    case 22:
    case 24:
      RaisePlayerSpeed(kSpeedStep);
      break;
    default:
      RaisePlayerSpeed(kLateSpeedStep);
      break;
  }
  nextChallenge = next;
}

void LaneRunners::DisableAllEnemys() {
  for (SceneObject* enemy : goEnemys)
    if (enemy) enemy->SetActive(false);
}

}  // namespace lapswap
