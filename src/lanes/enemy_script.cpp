#include "lanes/enemy_script.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/world.h"

namespace lapswap {
namespace {
constexpr float kDefaultIntervalMin = 3;
constexpr float kDefaultIntervalMax = 5;
// Beyond this lead the opponent is about to come up behind the player.
constexpr float kSwitchLeadLimit = 0.85f;
}  // namespace

void EnemyScript::TakePaceReference() {
  if (!goNext) return;
  srNext = goNext->GetComponent<EnemyScript>();
  trNext = &goNext->transform();
}

void EnemyScript::Start() {
  Oldster::Start();
  switchTime = 0;
  switchInterval = world().random.Range(switchIntervalMin, switchIntervalMax);
  if (goNext) srNext = goNext->GetComponent<EnemyScript>();
}

void EnemyScript::OnEnable() {
  Oldster::OnEnable();
  switchTime = 0;
  switchIntervalMin = kDefaultIntervalMin;
  switchIntervalMax = kDefaultIntervalMax;
  switchInterval = world().random.Range(switchIntervalMin, switchIntervalMax);
  TakePaceReference();
  // A freshly enabled opponent starts with a boost.
  boostTimer = boostTime;
}

void EnemyScript::Update() {
  const float dt = world().time.deltaTime;
  if (goNext && trNext) deltaDistance = Vec3::Distance(tr->position(), trNext->position());
  if (gm->gameState != GameStates::Play) return;

  if (boostTimer > 0) {
    boostTimer -= dt;
    currentSpeed = maxSpeed * boostMultipler;
    return;
  }

  if (srNext) {
    if (deltaDistance > deltaDistanceDef) currentSpeed = std::min(maxSpeed, currentSpeed + acceleration * dt);
    if (deltaDistance < deltaDistanceDef) currentSpeed = std::max(minSpeed, currentSpeed - acceleration * dt);
  } else {
    currentSpeed = maxSpeed;
  }

  switchTime += dt;
  if (switchTime < switchInterval) return;

  const float playerT = gm->playerT;
  const float lead = t - playerT + (t <= playerT ? 1.0f : 0.0f);
  deltaDiff = lead;
  pt = playerT;
  // The interval is not restarted here: the test repeats every frame until the
  // opponent is far enough ahead and not about to come up behind the player.
  if (lead >= kSwitchLeadLimit || lead < switchRange) return;

  switchTime = 0;
  newIndex = world().random.Range(1, 3);
  if (newIndex == trackIndex) return;

  trackIndex = newIndex;
  boostTimer = boostTime;
  if (AudioManager* audio = AudioManager::Instance(); audio && !audioSwitch.empty()) {
    const int pick = world().random.Range(0, static_cast<int>(audioSwitch.size()));
    audio->PlayClip(audioSwitch[static_cast<size_t>(pick)]);
  }
}

}  // namespace lapswap
