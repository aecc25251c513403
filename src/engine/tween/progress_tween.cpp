#include "engine/tween/progress_tween.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/tween/path_follower.h"
#include "engine/tween/tween_lookahead.h"
#include "engine/world.h"

namespace lapswap {

std::unique_ptr<Component> ProgressTween::Clone() const {
  auto copy = std::make_unique<ProgressTween>(*this);
  if (follower && &follower->gameObject() == &gameObject()) copy->follower = nullptr;
  copy->lookahead_ = nullptr;
  return copy;
}

void ProgressTween::Awake() {
  if (!follower) follower = gameObject().GetComponent<PathFollower>();
}

void ProgressTween::OnEnable() {
  lookahead_ = &world().companions.Get<TweenLookahead>();
  lookahead_->Add(this);
}

void ProgressTween::OnDisable() {
  if (lookahead_) lookahead_->Remove(this);
  lookahead_ = nullptr;
}

void ProgressTween::SetT(float t) {
  t_ = Clamp01(t);
  onceT_ = t_;
  if (follower && gameObject().activeInHierarchy()) follower->SetDistance(DistanceAt(t_));
}

void ProgressTween::SetSpeed(float v) { speed_ = Clamp(v, -kMaxSpeed, kMaxSpeed); }

void ProgressTween::SetDuration(float seconds) { duration_ = std::max(seconds, kMinDuration); }

void ProgressTween::Replay() {
  t_ = 0;
  onceT_ = 0;
  replayFrame_ = world().time.frameCount;
  elapsed_ = 0;
  playing_ = true;
}

void ProgressTween::Fire(const std::vector<std::function<void()>>& handlers) {
  // Copy: a handler may rebind the events.
  auto copy = handlers;
  for (auto& h : copy)
    if (h) h();
}

void ProgressTween::Update() {
  // A one-shot times its duration from its replay: the frame in which it was
  // replayed had passed before it, so only the frames after it count.
  if (lookahead_) lookahead_->BeforeFirstStep(world().time.frameCount, world().time.deltaTime);
  if (playing_ && !(wrap == TweenWrap::Once && replayFrame_ == world().time.frameCount))
    Advance(world().time.deltaTime);
}

bool ProgressTween::ForeseeDistance(float dt, float* distance) const {
  if (!playing_ || wrap != TweenWrap::Loop || !follower || elapsed_ + dt < delay) return false;
  const float target = t_ + speed_ * dt / duration_;
  if (target >= 1 || target <= 0) return false;
  *distance = DistanceAt(target);
  return true;
}

void ProgressTween::Advance(float dt) {
  elapsed_ += dt;
  if (elapsed_ < delay) return;
  float delta = speed_ * dt / duration_;
  if (delta == 0) {
    SetT(t_);
    return;
  }
  if (wrap == TweenWrap::Once) {
    AdvanceOnce(dt);
    return;
  }
  float target = t_ + delta;
  if (target >= 1) {
    do {
      SetT(1);
      Fire(onArriveAtEnding);
      target -= 1;
    } while (target >= 1);
    SetT(target);
  } else if (target <= 0) {
    do {
      SetT(0);
      Fire(onArriveAtBeginning);
      target += 1;
    } while (target <= 0);
    SetT(target);
  } else {
    SetT(target);
  }
}

void ProgressTween::AdvanceOnce(float dt) {
  // A one-shot is a timer: summed in single precision, sixty steps of 1/60 s
  // come to just under one second and every step would end a frame late.
  constexpr double kEndSlack = 1e-6;
  double target = onceT_ + static_cast<double>(speed_) * dt / duration_;
  if (target >= 1 - kEndSlack) {
    SetT(1);
    playing_ = false;
    Fire(onArriveAtEnding);
  } else if (target <= kEndSlack && speed_ < 0) {
    SetT(0);
    playing_ = false;
    Fire(onArriveAtBeginning);
  } else {
    SetT(static_cast<float>(target));
    onceT_ = target;
  }
}

}  // namespace lapswap
