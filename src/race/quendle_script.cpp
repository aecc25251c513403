/*
 * Takes the player's runner through menu, race and crash, following the state held by GameManager.
 * BindTweenEvents routes the tween's wrap events to CountLap, which counts during Play and reports
 * to the RaceHost. SwapTrack starts a slide, and Update steps it in Play and writes the body's x
 * through PlaceBody. A contact inside the guard window lets the host record the score, stops the
 * tween, sets Killed and schedules GoMainMenu. Reset returns the runner to its start and cancels
 * that scheduled call.
 */
#include "race/quendle_script.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/animator.h"
#include "engine/object.h"
#include "engine/tween/path_follower.h"
#include "engine/tween/progress_tween.h"
#include "engine/tween/track_path.h"
#include "engine/world.h"
#include "race/lane_change.h"
#include "race/opponent_ctrl.h"
#include "race/race_host.h"

namespace lapswap {
namespace {
constexpr float kRestYaw = 180;  // body resting rotation is (90°, 180°, 0)
constexpr float kMenuSwapMin = 2;
constexpr float kMenuSwapMax = 5;
constexpr float kReturnToMenuDelay = 2;
constexpr int kCriesPerCrash = 2;
}  // namespace

void QuendleScript::DeclareMethods(MethodTable& methods) {
  // Invoke and CancelInvoke refer to this method by string, so the name here must stay the same as
  // the one they pass.
  methods.Add("GoMainMenu", [this] { GoMainMenu(); });
  methods.Add("SetState", [this] { SetState(); });
}

// Handlers are appended, so a second call would count every lap twice. The tween must be assigned
// first, or nothing is bound.
void QuendleScript::BindTweenEvents() {
  if (!tweenInterpolator) return;
  tweenInterpolator->onArriveAtEnding.push_back([this] { OnLap(); });
  tweenInterpolator->onArriveAtBeginning.push_back([this] { OnArriveAtBeginning(); });
}

void QuendleScript::Start() {
  if (anim) {
    anim->SetBool("Run", false);
    anim->SetBool("Killed", false);
  }
  if (trBody) {
    originalLocalRotation = trBody->localRotation;
    quendlelocalPosition = trBody->localPosition;
  }
  gm = &GameManager::Of(world());
}

void QuendleScript::OnEnable() {
  // The manager is looked up here because gm is not filled in until Start.
  if (!tweenInterpolator || GameManager::Of(world()).gameState != GameStates::Menu) return;
  tweenInterpolator->SetT(0);
  tweenInterpolator->SetSpeed(menuSpeed);
  tweenInterpolator->Play();
}

void QuendleScript::OnDisable() {
  if (!tweenInterpolator) return;
  tweenInterpolator->Stop();
  tweenInterpolator->SetT(0);
  if (auto* follower = gameObject().GetComponent<PathFollower>()) follower->SetDistance(0);
}

void QuendleScript::SetUp(std::shared_ptr<const TrackPath> path, float speed, float trackDistance, bool reverse) {
  auto* follower = gameObject().GetComponent<PathFollower>();
  if (tweenInterpolator) {
    tweenInterpolator->Stop();
    tweenInterpolator->SetT(0);
  }
  if (follower) {
    follower->reverseFacing = reverse;
    follower->SetPath(path);
    follower->SetDistance(0);
  }
  if (tweenInterpolator) {
    if (path) tweenInterpolator->to = path->TotalLength();
    tweenInterpolator->SetSpeed(speed);
    tweenInterpolator->Replay();
  }
  lineChangeDistance = trackDistance;
  // Reset goes back to this speed, which undoes whatever IncreaseSpeed added during a run.
  menuSpeed = speed;
}

void QuendleScript::Update() {
  if (!gm || !tweenInterpolator) return;
  GameStates state = gm->gameState;
  if (state == GameStates::Menu) {
    if (anim) anim->SetBool("Run", true);
    if (!tweenInterpolator->playing()) {
      if (anim) anim->SetBool("Run", true);
      tweenInterpolator->Replay();
    }
    // The menu runner only re-aims its lane; the body moves in Play only.
    mainMenuTimer += world().time.deltaTime;
    // The wait is 0 until one is drawn, so without a SetState call the first menu frame already
    // changes lane.
    if (mainMenuTimer >= mainMenuSwapLineTime) {
      mainMenuTimer = 0;
      mainMenuSwapLineTime = world().random.Range(kMenuSwapMin, kMenuSwapMax);
      SwapTrack();
    }
  } else if (state == GameStates::Play) {
    if (!tweenInterpolator->playing()) {
      if (anim) anim->SetBool("Run", true);
      tweenInterpolator->Replay();
    }
    if (swapping) Swapping();
  }
}

void QuendleScript::SwapTrack() {
  BeginLaneChange(LaneState(), lineChangeDistance, trBody ? trBody->localPosition.x : 0);
  // The menu runner re-aims by itself; only a run's lane changes are the player's.
  GameManager& manager = GameManager::Of(world());
  if (manager.gameState == GameStates::Play) {
    world().trace.Emit("swap", {{"lane", currentTrack}});
    manager.runRecorder.NoteTap();
  }
}

void QuendleScript::Swapping() {
  PlaceBody(StepLaneChange(LaneState(), world().time.deltaTime, slideDuration, maxSlideAngle, kRestYaw, trBody,
                           originalLocalRotation));
}

LaneChangeState QuendleScript::LaneState() { return {currentTrack, slideTime, slideFrom, slideTo, swapping}; }

void QuendleScript::PlaceBody(float x) {
  quendlelocalPosition.x = x;
  if (trBody) trBody->localPosition = {x, quendlelocalPosition.y, quendlelocalPosition.z};
}

bool QuendleScript::CanOpponentSwap(float normalizedTime) const {
  float r = tweenInterpolator ? tweenInterpolator->t() : 0;
  float x = normalizedTime;
  float lo = r - minSwapDistance;
  float hi = r + minSwapDistance;
  // A window that crosses the start line is tested as two pieces. With the runner at 0.02 and a
  // distance of 0.05, lo is -0.03, so 0.97 to 1 and 0 up to 0.07 are refused.
  if (lo < 0) return !((x >= lo + 1 && x <= 1) || (x >= 0 && x < hi));
  if (hi <= 1) return !(x >= lo && x <= hi);
  // The same split at the other end: with the runner at 0.98, hi is 1.03, so 0.93 to 1 and 0 to
  // 0.03 are refused.
  return !((x >= lo && x <= 1) || (x >= 0 && x <= hi - 1));
}

void QuendleScript::Reset() {
  // A call left over from one crash could otherwise arrive during the next one and pass
  // GoMainMenu's Killed test too early.
  CancelInvoke("GoMainMenu");
  if (tweenInterpolator) {
    tweenInterpolator->Stop();
    tweenInterpolator->SetSpeed(menuSpeed);
    tweenInterpolator->SetT(0);
  }
  if (auto* follower = gameObject().GetComponent<PathFollower>()) follower->SetDistance(0);
  trackCount = -1;
  // RaceSession::StartRun later sets laps to 0 but leaves trackCount alone, so the two counters
  // need not agree.
  GameManager::Of(world()).laps = -1;
  if (anim) {
    anim->SetBool("Run", false);
    anim->SetBool("Killed", false);
    anim->SetTrigger("Reset");
  }
  currentTrack = 2;
  // Without this, a slide cut short by the crash would go on in the next Play frame and pull the
  // body off its start lane.
  swapping = false;
  PlaceBody(-lineChangeDistance);
  if (trBody) trBody->localRotation = originalLocalRotation;
  // Reported last, since a host may answer by running the track's ActionCheck, which should find
  // the runner already reset.
  if (homeGUI) homeGUI->UpdateLapCount(GameManager::Of(world()).laps);
}

void QuendleScript::IncreaseSpeed(float amount) {
  if (tweenInterpolator) tweenInterpolator->SetSpeed(tweenInterpolator->speed() + amount);
}

void QuendleScript::OnLap() { CountLap(); }

void QuendleScript::OnArriveAtBeginning() { CountLap(); }

void QuendleScript::CountLap() {
  GameManager& manager = GameManager::Of(world());
  // The tween also wraps while the runner circles in the menu, and those rounds must not count.
  if (manager.gameState != GameStates::Play) return;
  PlaySound(acRound);
  ++manager.laps;
  ++trackCount;
  if (homeGUI) homeGUI->UpdateLapCount(manager.laps);
  // Traced after the host call, so the event holds the speed and window as they stand once the
  // host has answered the lap.
  world().trace.Emit("lap", {{"track", manager.SelectedTrack},
                             {"laps", manager.laps},
                             {"speed", tweenInterpolator ? tweenInterpolator->speed() : 0.0f},
                             {"window", minSwapDistance}});
}

void QuendleScript::OnCollisionEnter2D(SceneObject& other) {
  // Only a running race can end: in the menu, the countdown or after a crash
  // the opponents still on the track are scenery.
  GameStates state = GameManager::Of(world()).gameState;
  if (state != GameStates::Play && state != GameStates::PauseMenu) return;
  // The opponent whose collider was touched, however deep under it the collider sits.
  auto* opponent = other.GetComponentInParent<OpponentCtrl>();
  ProgressTween* theirs = opponent ? opponent->tweenInterpolator : nullptr;
  // With the runner at 0.5 and a window of 0.05, touching an opponent at 0.7 is ignored, while one
  // at 0.52 ends the run.
  if (!theirs || CanOpponentSwap(theirs->t())) return;

  GameManager& manager = GameManager::Of(world());
  if (homeGUI) homeGUI->SetGameEnd();
  if (anim) {
    anim->SetBool("Run", false);
    anim->SetBool("Killed", true);
  }
  if (tweenInterpolator) tweenInterpolator->Stop();
  if (goCrashParticle) {
    if (trBody) goCrashParticle->transform().SetPosition(trBody->position());
    goCrashParticle->SetActive(true);
  }
  if (AudioManager::Instance()) {
    PlaySound(goCrashAudio);
    // The draws are independent, so the same cry can come up twice; an empty list plays none.
    for (int i = 0; i < kCriesPerCrash && !goAutchAudio.empty(); ++i) {
      int pick = world().random.Range(0, static_cast<int>(goAutchAudio.size()));
      PlaySound(goAutchAudio[static_cast<size_t>(pick)]);
    }
  }
  world().trace.Emit("crash", {{"track", manager.SelectedTrack}, {"laps", manager.laps}});
  // From here on further contacts fail the state test at the top, so one crash is reported once.
  manager.gameState = GameStates::Killed;
  Invoke("GoMainMenu", kReturnToMenuDelay);
}

void QuendleScript::GoMainMenu() {
  // Only the crash that scheduled the call may end it: a player who left the
  // crash early may already be in a new run.
  GameManager& manager = GameManager::Of(world());
  if (manager.gameState == GameStates::Killed) manager.gameState = GameStates::Menu;
}

void QuendleScript::SetState() {
  mainMenuTimer = 0;
  mainMenuSwapLineTime = world().random.Range(kMenuSwapMin, kMenuSwapMax);
  // Draws 1 or 2, and SwapTrack then heads for the opposite lane: a 1 sends the runner to lane 2.
  currentTrack = world().random.Range(1, 3);
  SwapTrack();
}

void QuendleScript::SetLineChangeDistance(float distance) {
  lineChangeDistance = distance;
  // Storing the distance moves nothing by itself; this slide is aimed with the new value, and it
  // switches the target lane as well.
  SwapTrack();
}

void QuendleScript::PlaySound(const AudioClipPtr& clip) const {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(clip);
}

}  // namespace lapswap
