#include "engine/tween/progress_tween.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/tween/path_follower.h"
#include "engine/world.h"

namespace lapswap {

std::unique_ptr<Component> ProgressTween::Clone() const {
  auto copy = std::make_unique<ProgressTween>(*this);
  if (follower && &follower->gameObject() == &gameObject()) copy->follower = nullptr;
  return copy;
}

void ProgressTween::Awake() {
  if (!follower) follower = gameObject().GetComponent<PathFollower>();
}

void ProgressTween::SetT(float t) {
  t_ = Clamp01(t);
  if (follower && gameObject().activeInHierarchy()) follower->SetDistance(from + (to - from) * t_);
}

void ProgressTween::SetSpeed(float v) { speed_ = Clamp(v, -kMaxSpeed, kMaxSpeed); }

void ProgressTween::SetDuration(float seconds) { duration_ = std::max(seconds, kMinDuration); }

void ProgressTween::Replay() {
  t_ = 0;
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
  if (playing_) Advance(world().time.deltaTime);
}

void ProgressTween::Advance(float dt) {
  elapsed_ += dt;
  if (elapsed_ < delay) return;
  float delta = speed_ * dt / duration_;
  if (delta == 0) {
    SetT(t_);
    return;
  }
  float target = t_ + delta;
  if (target >= 1) {
    if (wrap == TweenWrap::Once) {
      SetT(1);
      playing_ = false;
      Fire(onArriveAtEnding);
      return;
    }
    do {
      SetT(1);
      Fire(onArriveAtEnding);
      target -= 1;
    } while (target >= 1);
    SetT(target);
  } else if (target <= 0) {
    if (wrap == TweenWrap::Once) {
      SetT(0);
      playing_ = false;
      Fire(onArriveAtBeginning);
      return;
    }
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

}  // namespace lapswap
