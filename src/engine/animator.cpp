#include "engine/animator.h"

#include <algorithm>

#include "engine/world.h"

namespace lapswap {
namespace {
/// Whether a transition leaves from any state ("*"), asked of every transition every frame.
bool FromAnyState(const AnimatorTransition& t) { return t.from.size() == 1 && t.from[0] == '*'; }
}  // namespace

void Animator::SetBool(const std::string& name, bool value) {
  for (auto& [key, held] : bools_)
    if (key == name) {
      held = value;
      return;
    }
  bools_.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const {
  for (const auto& [key, held] : bools_)
    if (key == name) return held;
  return false;
}

void Animator::SetTrigger(const std::string& name) {
  if (!IsTriggerSet(name)) triggers_.push_back(name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::OnEnable() {
  // Like a freshly enabled controller: back to the default state, and no
  // trigger left over from before (a dialog asked twice to close would
  // otherwise close again by itself when next shown). Bools are states their
  // owners keep and stay as they are.
  triggers_.clear();
  if (controller) Enter(controller->defaultState);
}

void Animator::LookUpClip() {
  clipController_ = controller;
  auto it = controller->states.find(state_);
  clip_ = it != controller->states.end() ? it->second : nullptr;
}

void Animator::Enter(const std::string& state) {
  state_ = state;
  stateTime_ = 0;
  clipController_.reset();
  if (!controller) return;
  LookUpClip();
  if (clip_ && clip_->sample) clip_->sample(gameObject(), 0);
}

bool Animator::TryTransition(bool clipEnded) {
  for (const auto& t : controller->transitions) {
    const bool fromAny = FromAnyState(t);
    if (!fromAny && t.from != state_) continue;
    if (fromAny && t.to == state_) continue;  // "any state" never re-enters its target
    bool fire = false;
    if (!t.trigger.empty()) {
      fire = IsTriggerSet(t.trigger);
      if (fire) std::erase(triggers_, t.trigger);
    } else if (!t.boolParam.empty()) {
      fire = GetBool(t.boolParam) == t.boolValue;
    } else if (t.onClipEnd) {
      fire = clipEnded;
    }
    if (fire) {
      Enter(t.to);
      return true;
    }
  }
  return false;
}

void Animator::Update() {
  if (!controller) return;
  if (state_.empty()) Enter(controller->defaultState);
  TryTransition(false);
  if (clipController_ != controller) LookUpClip();
  if (!clip_) return;
  // Held here: an event may enter another state.
  std::shared_ptr<AnimationClip> clip = clip_;
  float before = stateTime_;
  stateTime_ += world().time.deltaTime;
  float len = clip->length > 0 ? clip->length : 1e-6f;
  // Events whose time was passed in this frame, once per pass of a loop.
  std::string current = state_;
  for (const auto& e : clip->events) {
    bool passed;
    if (clip->loop) {
      float a = std::fmod(before, len), b = a + (stateTime_ - before);
      passed = (e.time > a && e.time <= b) || (e.time + len > a && e.time + len <= b);
    } else {
      passed = e.time > before && e.time <= stateTime_;
      if (before == 0 && e.time == 0) passed = true;
    }
    if (passed) world().SendMessage(&gameObject(), e.function);
    if (state_ != current) return;  // an event changed the state
  }
  float norm = clip->loop ? std::fmod(stateTime_, len) / len : std::min(stateTime_ / len, 1.0f);
  if (clip->sample) clip->sample(gameObject(), norm);
  if (!clip->loop && stateTime_ >= len) TryTransition(true);
}

}  // namespace lapswap
