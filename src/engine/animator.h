// A small animation state machine: states play timed clips, transitions fire
// on triggers or bool parameters (or when a clip ends), and clips call named
// methods of the object's components at set times (animation events).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"

namespace lapswap {

class SceneObject;

struct AnimationEvent {
  float time = 0;        ///< seconds into the clip
  std::string function;  ///< method sent to the object's components
};

struct AnimationClip {
  std::string name;
  float length = 1;  ///< seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
  /// Optional: poses the object for normalized time 0..1 of the clip.
  std::function<void(SceneObject&, float)> sample;
};

struct AnimatorTransition {
  std::string from;  ///< state name; "*" for any state
  std::string to;
  std::string trigger;    ///< fires when this trigger is set (consumed); or
  std::string boolParam;  ///< fires when this bool equals boolValue
  bool boolValue = true;
  bool onClipEnd = false;  ///< fires when a non-looping clip has ended
};

struct AnimatorController {
  std::string defaultState;
  std::map<std::string, std::shared_ptr<AnimationClip>> states;  ///< state name -> clip (may be empty)
  std::vector<AnimatorTransition> transitions;
};

class Animator : public ComponentOf<Animator> {
 public:
  /// Shared by the animators that play it, and not changed while one does.
  std::shared_ptr<const AnimatorController> controller;

  void OnEnable() override;
  void Update() override;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;

  const std::string& currentState() const { return state_; }

 private:
  void Enter(const std::string& state);
  /// Finds the clip of state_ in the controller.
  void LookUpClip();
  bool TryTransition(bool clipEnded);

  // An animator has a handful of parameters, asked for every frame: a list
  // searched in order finds one sooner than a tree of strings would.
  std::vector<std::pair<std::string, bool>> bools_;
  std::vector<std::string> triggers_;  ///< the triggers set and not yet consumed
  std::string state_;
  float stateTime_ = 0;
  /// The clip of state_ in the controller it was looked up in (held, so that
  /// no other controller can take its place in memory): every frame plays
  /// it, and the state changes far less often than that.
  std::shared_ptr<const AnimatorController> clipController_;
  std::shared_ptr<AnimationClip> clip_;
};

}  // namespace lapswap
