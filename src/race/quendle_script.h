// The player's runner. Its object is carried round the selected track by a
// PathFollower driven by a looping ProgressTween; this component starts,
// stops and speeds up that motion, slides the child body between the two
// lanes on a tap, counts laps from the tween's wrap events, and ends the run
// when the body touches an opponent close to it along the track.
//
// Lane 1 is at body local x = +lineChangeDistance, lane 2 at -lineChangeDistance.
// The guard window is every progress value within minSwapDistance of the
// runner's own t, around the loop: opponents change lanes and enter only
// outside it, and only a contact inside it ends the run.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "race/lane_change.h"

namespace lapswap {

class Animator;
class GameManager;
class ProgressTween;
class RaceHost;
class SceneObject;
class TrackPath;
class Transform;

class QuendleScript : public ComponentOf<QuendleScript> {
 public:
  /// The body's animations: bools "Run", "Killed", trigger "Reset".
  Animator* anim = nullptr;
  /// Crash effect, moved to the body and shown on a crash.
  SceneObject* goCrashParticle = nullptr;
  AudioClipPtr goCrashAudio;
  /// Cries; two are drawn at random on a crash.
  std::vector<AudioClipPtr> goAutchAudio;
  /// Lap sound.
  AudioClipPtr acRound;
  /// The visible body, a child of this object: local x is the lane, local rotation the lean.
  Transform* trBody = nullptr;
  float lineChangeDistance = 0;
  float mainMenuTimer = 0;
  float mainMenuSwapLineTime = 0;
  /// Lane the body is in or heading for: 1 or 2 (0 before the first change).
  int currentTrack = 0;
  bool swapping = false;
  /// Receives the lap count and the end of the run.
  RaceHost* homeGUI = nullptr;
  float maxSlideAngle = 15;
  float slideDuration = 0.25f;
  /// Lap events since the last Reset (-1 right after it).
  int trackCount = 0;
  GameManager* gm = nullptr;
  /// The tween on this object.
  ProgressTween* tweenInterpolator = nullptr;
  Quat originalLocalRotation;
  Vec3 quendlelocalPosition;
  float slideTime = 0;
  float slideFrom = 0;
  float slideTo = 0;
  float minSwapDistance = 0.05f;
  float menuSpeed = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnCollisionEnter2D(SceneObject& other) override;

  /// Puts the runner on `path` at its start, at `speed` (also the menu speed),
  /// with lanes `trackDistance` either side and the given facing.
  void SetUp(std::shared_ptr<const TrackPath> path, float speed, float trackDistance, bool reverse);
  /// Back to the start, stopped, lane 2, laps -1; reports the lap count.
  void Reset();
  /// Starts a lane change towards the other lane (from wherever the body is).
  void SwapTrack();
  /// True when progress `normalizedTime` lies outside the guard window.
  bool CanOpponentSwap(float normalizedTime) const;
  void IncreaseSpeed(float amount);
  /// Bound to the tween's arrive-at-ending event.
  void OnLap();
  /// Bound to the tween's arrive-at-beginning event.
  void OnArriveAtBeginning();
  /// Called by name two seconds after a crash.
  void GoMainMenu();
  int GetLapCount() const { return trackCount; }
  /// Restarts the menu lane-change timer and heads for a random lane.
  void SetState();
  void SetLineChangeDistance(float distance);

  /// Binds OnLap and OnArriveAtBeginning to this runner's tween events.
  void BindTweenEvents();

 protected:
  void DeclareMethods(MethodTable& methods) override;

 private:
  void Swapping();
  LaneChangeState LaneState();
  void CountLap();
  void PlaceBody(float x);
  void PlaySound(const AudioClipPtr& clip) const;
};

}  // namespace lapswap
