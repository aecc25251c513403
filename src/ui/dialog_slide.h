// Slides a dialog in from outside the view when it is activated, overshooting
// its resting place and settling with shrinking, slowing swings; on request
// it dips past the resting place and leaves quickly. An optional backdrop
// sprite fades with it. Positions are local positions of `goObjToMove`.
#pragma once

#include <cstdint>

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class SceneObject;
class SpriteRenderer;

class DialogSlide : public ComponentOf<DialogSlide> {
 public:
  enum Direction : int32_t { None = 0, Vertical = 1, Horizontal = 2 };

  bool slideInOnEnable = true;
  /// The generic close step deactivates this dialog at once instead of sliding it out.
  bool skeneEnd = false;
  SceneObject* goObjToMove = nullptr;
  /// Speed of the first slide-in leg and of the exit leg, local units per second.
  float slidingSpeed = 30;
  /// Speed factor at every turn, and of the slide-out's dip.
  float speedSlowing = 0.5f;
  /// Outside the view: where a slide-in starts and a slide-out heads for.
  Vec3 startPos;
  /// Resting place of the shown dialog.
  Vec3 endPos;
  float overAmount = 0.4f;
  float stepDecrease = 0.1f;
  bool disableObjAfterSlideOut = true;
  bool sendSlideOutMsg = true;
  SceneObject* goMsgReceiver = nullptr;
  SceneObject* goBackground = nullptr;
  float backgroundAlpha = 1;
  float backgroundFadingSpeed = 2;
  AudioClipPtr slideAudio;
  bool forceDisable = false;
  float forceDisableTime = 1;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SlideIn();
  void SlideOut();
  /// Starts the next leg towards `tPos` offset by the current overshoot; false once none is left.
  bool NewTargetPos(Vec3 tPos);
  bool IsCurrentlySliding() const { return slidingIn || slidingOut; }
  void CheckDirection();
  void ForceDisableObject();

  bool isSlidingIn() const { return slidingIn; }
  bool isSlidingOut() const { return slidingOut; }
  int32_t direction() const { return direction_; }
  float currentSpeed() const { return currentSpeed_; }
  float iterate() const { return iterate_; }
  const Vec3& targetPos() const { return targetPos_; }
  bool down() const { return bDown; }

 protected:
  void DeclareMethods(MethodTable& methods) override;

 private:
  /// One frame's straight move along `moveDirection` at `currentSpeed_`.
  void Move(float dt);
  /// Whether the position has reached (or passed) the current turning point.
  bool PassedTurn() const;
  void PlaySlideAudio() const;
  void SendSlideOutEnd();
  void SetBackgroundAlpha(float a);

  bool slidingIn = false;
  bool slidingOut = false;
  int32_t direction_ = None;
  Vec3 moveDirection;
  float iterate_ = 0;
  Vec3 targetPos_;
  bool bDown = false;
  float currentSpeed_ = 0;
  bool bgFadingIn = false;
  bool bgFadionOut = false;
  SpriteRenderer* srBackground = nullptr;
  Color bgColor;
};

}  // namespace lapswap
