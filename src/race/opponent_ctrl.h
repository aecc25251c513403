// One opponent: carried round the track by its own PathFollower and looping
// ProgressTween, it changes lanes after random waits, but only starts a change
// while its progress is outside the runner's guard window. It has no contact
// handling of its own: the runner judges contacts and finds this opponent as
// the nearest OpponentCtrl at or above the collider it touched.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "race/lane_change.h"

namespace lapswap {

class GameManager;
class PathFollower;
class ProgressTween;
class QuendleScript;
class TrackPath;
class Transform;

class OpponentCtrl : public ComponentOf<OpponentCtrl> {
 public:
  /// One may play when a lane change starts (may be empty).
  std::vector<AudioClipPtr> acFunnySounds;
  /// The runner whose guard window gates this opponent's lane changes.
  QuendleScript* quendleScript = nullptr;
  /// The visible body, a child of this object: local x is the lane, local rotation the lean.
  Transform* trBody = nullptr;
  /// The wait between lane changes is drawn between these two, in either order.
  float timeToSwapMin = 1;
  float timeToSwapMax = 0.05f;
  ProgressTween* tweenInterpolator = nullptr;
  PathFollower* pathDriver = nullptr;
  /// The tween's distance binding (our tween carries its own from/to).
  ProgressTween* tweenPathDriver = nullptr;
  float maxSlideAngle = 35;
  float slideDuration = 0.25f;
  bool swapping = false;
  float lineChangeDistance = 0;
  GameManager* gm = nullptr;
  float slideTime = 0;
  float slideFrom = 0;
  float slideTo = 0;
  /// Lane the body is in or heading for: 1 or 2.
  int currentTrack = 1;
  /// The lane every run starts the opponent on, whatever lane the last run left it in.
  int startLane = 1;
  Quat originalLocalRotation;
  Vec3 oldsterLocalPosition;
  float timeToSwap = 0;
  float swapChangeTimer = 0;

  void Awake() override;
  void OnDisable() override;
  void Update() override;

  /// Puts the opponent on `path` at distance 0 with the given facing, speed and lane offset.
  void SetUp(std::shared_ptr<const TrackPath> path, bool reverse, float speed, float trackDistance);
  /// Places a starting opponent at distance `pos`, stopped, at `speed`, on
  /// its start lane, with a new wait drawn from the run's generator.
  void Reset(float pos, float speed);
  /// Puts the body on the start lane, upright, with no lane change under way.
  void PlaceOnStartLane();
  /// Brings the opponent in at progress `normTime`, moving at `speed`.
  void SetPosition(float normTime, float speed);
  /// Starts a lane change towards the other lane.
  void SwapTrack();
  void ResetSwapChangeTimer();

 private:
  void Swapping();
  LaneChangeState LaneState();
  float DrawWait();
};

}  // namespace lapswap
