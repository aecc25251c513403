/*
 * Drives the opponent's two motions: the tween carries it along the path while the body's local x
 * slides between lanes. SetUp binds the path and lane offset, and Reset relies on both to place it
 * for a run. During Play, Update either steps a lane change under way or counts up to the drawn
 * wait and asks the runner's CanOpponentSwap before starting one. The slide's state lives in this
 * object's fields and reaches the lane-change helpers through LaneState.
 */
#include "race/opponent_ctrl.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/tween/path_follower.h"
#include "engine/tween/progress_tween.h"
#include "engine/tween/track_path.h"
#include "engine/world.h"
#include "race/lane_change.h"
#include "race/quendle_script.h"

namespace lapswap {
namespace {
constexpr float kRestYaw = 90;         // body resting rotation is (90°, 90°, 0)
constexpr int kFunnySoundChance = 50;  // percent
}  // namespace

void OpponentCtrl::Awake() {
  gm = &GameManager::Of(world());
  if (trBody) {
    originalLocalRotation = trBody->localRotation;
    oldsterLocalPosition = trBody->localPosition;
  }
}

void OpponentCtrl::OnDisable() {
  if (tweenInterpolator) {
    tweenInterpolator->Stop();
    tweenInterpolator->SetT(0);
  }
  if (pathDriver) pathDriver->SetDistance(0);
}

// Waits come from runRandom while SwapTrack's sound rolls use world().random, so having sound
// clips or not does not shift the run's sequence of waits.
float OpponentCtrl::DrawWait() { return GameManager::Of(world()).runRandom.Range(timeToSwapMin, timeToSwapMax); }

void OpponentCtrl::SetUp(std::shared_ptr<const TrackPath> path, bool reverse, float speed, float trackDistance) {
  if (tweenInterpolator) {
    tweenInterpolator->Stop();
    tweenInterpolator->SetT(0);
  }
  if (pathDriver) {
    pathDriver->reverseFacing = reverse;
    pathDriver->SetPath(path);
  }
  if (tweenPathDriver) {
    tweenPathDriver->from = 0;
    tweenPathDriver->to = path ? path->TotalLength() : 0;
  }
  if (pathDriver) pathDriver->SetDistance(0);
  if (tweenInterpolator) {
    tweenInterpolator->SetSpeed(speed);
    tweenInterpolator->Replay();
  }
  lineChangeDistance = trackDistance;
}

void OpponentCtrl::Reset(float pos, float speed) {
  if (tweenInterpolator) tweenInterpolator->Stop();
  if (pathDriver) pathDriver->SetDistance(pos);
  if (tweenInterpolator && pathDriver && pathDriver->path()) {
    // The tween takes progress, not distance: pos 5 on a path of length 20 becomes t = 0.25.
    tweenInterpolator->SetT(pos / pathDriver->path()->TotalLength());
  }
  if (tweenInterpolator) tweenInterpolator->SetSpeed(speed);
  PlaceOnStartLane();
  ResetSwapChangeTimer();
}

void OpponentCtrl::PlaceOnStartLane() {
  // Every run opens the same way, so a run played again from its seed and
  // inputs meets the opponents where they were.
  currentTrack = startLane;
  if (trBody) {
    Vec3 p = trBody->localPosition;
    // An offset of 0.5 puts lane 1 at x = 0.5 and lane 2 at -0.5. SetUp must have stored the
    // offset first, or both lanes fall on the middle.
    float x = currentTrack == 1 ? lineChangeDistance : -lineChangeDistance;
    trBody->localPosition = {x, p.y, p.z};
    oldsterLocalPosition.x = x;
    // A change cut short by the last run's end leaves the body leaning.
    if (swapping) trBody->localRotation = originalLocalRotation;
  }
  // Cleared last, because the lean is only undone above while this is still set.
  swapping = false;
}

void OpponentCtrl::SetPosition(float normTime, float speed) {
  if (!tweenInterpolator) return;
  tweenInterpolator->SetT(normTime);
  tweenInterpolator->Play();
  tweenInterpolator->SetSpeed(speed);
}

void OpponentCtrl::ResetSwapChangeTimer() {
  timeToSwap = DrawWait();
  swapChangeTimer = 0;
}

void OpponentCtrl::Update() {
  if (!gm || !tweenInterpolator) return;
  if (gm->gameState == GameStates::Play) {
    if (!tweenInterpolator->playing()) tweenInterpolator->Play();
    if (swapping) {
      Swapping();
    } else {
      swapChangeTimer += world().time.deltaTime;
      // The timer keeps growing while the runner refuses, so an overdue change starts on the first
      // Play frame outside the guard window instead of after a fresh wait.
      if (swapChangeTimer >= timeToSwap && quendleScript && quendleScript->CanOpponentSwap(tweenInterpolator->t()))
        SwapTrack();
    }
  }
  if (gm->gameState == GameStates::Killed && tweenInterpolator->playing()) tweenInterpolator->Stop();
}

void OpponentCtrl::SwapTrack() {
  if (!acFunnySounds.empty()) {
    int roll = world().random.Range(0, 100);
    if (roll < kFunnySoundChance && AudioManager::Instance()) {
      int pick = world().random.Range(0, static_cast<int>(acFunnySounds.size()));
      AudioManager::Instance()->PlayClip(acFunnySounds[static_cast<size_t>(pick)]);
    }
  }
  BeginLaneChange(LaneState(), lineChangeDistance, trBody ? trBody->localPosition.x : 0);
  // The timer stands still while swapping, so the new wait is counted from the end of the slide.
  ResetSwapChangeTimer();
}

void OpponentCtrl::Swapping() {
  float x = StepLaneChange(LaneState(), world().time.deltaTime, slideDuration, maxSlideAngle, kRestYaw, trBody,
                           originalLocalRotation);
  oldsterLocalPosition.x = x;
  if (trBody) trBody->localPosition = {x, oldsterLocalPosition.y, oldsterLocalPosition.z};
}

LaneChangeState OpponentCtrl::LaneState() { return {currentTrack, slideTime, slideFrom, slideTo, swapping}; }

}  // namespace lapswap
