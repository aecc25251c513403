#include "lanes/player_script.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/world.h"

namespace lapswap {
namespace {
// Counting just after the start point, not on it, lets the wrap of t to 0 re-arm the count.
constexpr float kLapCountT = 0.05f;
// t advances in summed single-precision steps (0.01 at the runners' factor of
// 100), and five of them come to 0.049999997: without this allowance the lap
// would count one sample late, at 0.06.
constexpr float kLapCountSlack = 1e-4f;
constexpr float kReturnToMenuDelay = 2;
constexpr int kCriesPerCrash = 2;
constexpr const char* kGoMainMenu = "GoMainMenu";
}  // namespace

void PlayerScript::DeclareMethods(MethodTable& methods) {
  methods.Add(kGoMainMenu, [this] { GoMainMenu(); });
}

void PlayerScript::Start() {
  Oldster::Start();
  trackCount = 0;
}

void PlayerScript::OnEnable() {
  Oldster::OnEnable();
  trackCount = 0;
  currentSpeed = maxSpeed;
}

void PlayerScript::FixedUpdate() {
  if (gm->gameState != GameStates::Play) return;
  Oldster::FixedUpdate();
  gm->playerT = t;
  if (t == 0) lapCheck = false;
  if (t >= kLapCountT - kLapCountSlack && !lapCheck) {
    lapCheck = true;
    ++trackCount;
    gm->laps = trackCount;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(acRoundAudio);
  }
}

void PlayerScript::OnCollisionEnter2D(SceneObject& /*other*/) {
  const GameStates state = GameManager::Of(world()).gameState;
  if (state != GameStates::Play && state != GameStates::PauseMenu) return;
  const Vec3 position = transform().position();
  if (goCrashParticle) {
    goCrashParticle->transform().SetPosition(position);
    goCrashParticle->SetActive(true);
  }
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayClipAtPoint(goCrashAudio, position);
    for (int i = 0; i < kCriesPerCrash && !goAutchAudio.empty(); ++i) {
      const int pick = world().random.Range(0, static_cast<int>(goAutchAudio.size()));
      audio->PlayClip(goAutchAudio[static_cast<size_t>(pick)]);
    }
  }
  GameManager::Of(world()).gameState = GameStates::Killed;
  Invoke(kGoMainMenu, kReturnToMenuDelay);
}

void PlayerScript::OnDisable() { CancelInvoke(kGoMainMenu); }

void PlayerScript::OnDestroy() { CancelInvoke(kGoMainMenu); }

void PlayerScript::GoMainMenu() {
  // A crash left early (the back key) must not end the run that followed it.
  GameManager& manager = GameManager::Of(world());
  if (manager.gameState == GameStates::Killed) manager.gameState = GameStates::Menu;
}

}  // namespace lapswap
