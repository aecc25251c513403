// Drives a PathFollower's distance from a normalized time t in [0, 1]:
// distance = from + (to - from) x t. While playing, t advances by
// speed x dt / duration each frame; in Loop mode every pass through 1 (or 0,
// for a negative speed) fires an event. The binding to the follower acts
// only while this object is active.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"

namespace lapswap {

class PathFollower;
class TweenLookahead;

enum class TweenWrap { Once, Loop };

class ProgressTween : public ComponentOf<ProgressTween> {
 public:
  static constexpr float kMaxSpeed = 100;
  static constexpr float kMinDuration = 0.01f;

  /// The follower driven; taken from this object at Awake when left empty.
  PathFollower* follower = nullptr;
  float from = 0;
  float to = 1;
  float delay = 0;  ///< seconds after a replay before t moves
  TweenWrap wrap = TweenWrap::Loop;

  /// Handlers of the arrive-at-ending and arrive-at-beginning events.
  std::vector<std::function<void()>> onArriveAtEnding;
  std::vector<std::function<void()>> onArriveAtBeginning;

  /// A copy for Instantiate; a follower on this tween's own object is not
  /// shared: the copy takes the follower of its own object at its Awake.
  std::unique_ptr<Component> Clone() const override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  float t() const { return t_; }
  /// Clamps to [0, 1], stores, and re-places the follower (no event).
  void SetT(float t);
  float speed() const { return speed_; }
  void SetSpeed(float v);
  float duration() const { return duration_; }
  void SetDuration(float seconds);

  bool playing() const { return playing_; }
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  /// t back to 0 without re-placing, the clock restarted, playing. A Once
  /// tween starts advancing on the frame after the replay.
  void Replay();

  /// One advance by `dt` seconds, as the per-frame step does.
  void Advance(float dt);
  /// The distance the follower gets from the next Advance(dt) when that is
  /// one plain step of a looping tween (no delay left, no event); false
  /// otherwise, or without a follower.
  bool ForeseeDistance(float dt, float* distance) const;

 private:
  void Fire(const std::vector<std::function<void()>>& handlers);
  float DistanceAt(float t) const { return from + (to - from) * t; }
  /// The Once mode's step: t summed in double, arriving within a millionth of its end.
  void AdvanceOnce(float dt);

  float t_ = 0;
  /// t of the Once mode in double precision (equal to t_ after SetT and Replay).
  double onceT_ = 0;
  /// The frame of the last Replay, which a Once tween does not advance in.
  int64_t replayFrame_ = -1;
  float speed_ = 1;
  float duration_ = 1;
  bool playing_ = false;
  float elapsed_ = 0;
  /// The world's lookahead while this tween is live.
  TweenLookahead* lookahead_ = nullptr;
};

}  // namespace lapswap
