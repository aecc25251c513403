/*
 * Moves `goObjToMove` in straight legs, each towards a turning point that NewTargetPos sets and
 * PassedTurn detects. SlideIn and SlideOut prepare the first leg and the backdrop fade; Update
 * then does the moving and starts the following legs. `iterate_` holds the overshoot of the
 * current leg and `bDown` the side it lies on, so both must be set before NewTargetPos is called.
 * The fade advances in the same Update, independently of the legs.
 */
#include "ui/dialog_slide.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "ui/ui_sound.h"

namespace lapswap {
namespace {
constexpr const char* kForceDisable = "ForceDisableObject";
constexpr const char* kSlidingOutEnd = "OnSlidingOutEnd";
/// How far past `startPos` the exit leg of a slide-out ends.
constexpr float kExitOvershoot = 0.1f;
}  // namespace

void DialogSlide::DeclareMethods(MethodTable& methods) {
  methods.Add(kForceDisable, [this] { ForceDisableObject(); });
}

void DialogSlide::OnEnable() {
  if (slideInOnEnable) SlideIn();
}

void DialogSlide::OnDisable() {
  // Drops a pending forced disable, which could otherwise hide the dialog after it has been shown
  // again.
  CancelInvoke();
  // A dialog hidden in the middle of a slide is at rest: its next activation slides in anew.
  slidingIn = slidingOut = false;
  bgFadingIn = bgFadionOut = false;
}

void DialogSlide::CheckDirection() {
  // A difference in height wins: when both coordinates differ, the turns are judged by y alone.
  if (startPos.y != endPos.y)
    direction_ = Vertical;
  else if (startPos.x != endPos.x)
    direction_ = Horizontal;
  else
    direction_ = None;
}

bool DialogSlide::NewTargetPos(Vec3 tPos) {
  if (iterate_ <= 0) return false;
  targetPos_ = tPos;
  // `bDown` means downwards for a vertical slide and rightwards for a horizontal one, so the first
  // leg expects `startPos` above or to the left of the resting place. With a resting y of 0 and an
  // overshoot of 0.4, the first turn is at -0.4.
  if (direction_ == Vertical) targetPos_.y = bDown ? tPos.y - iterate_ : tPos.y + iterate_;
  if (direction_ == Horizontal) targetPos_.x = bDown ? tPos.x + iterate_ : tPos.x - iterate_;
  Vec3 p = goObjToMove ? goObjToMove->transform().localPosition : Vec3{};
  // Unit length, so `currentSpeed_` alone sets the pace.
  moveDirection = Vec3{targetPos_.x - p.x, targetPos_.y - p.y, 0}.Normalized();
  return true;
}

void DialogSlide::PlaySlideAudio() const {
  if (slideAudio) PlayUiSound(slideAudio);
}

void DialogSlide::SetBackgroundAlpha(float a) {
  if (!srBackground) return;
  bgColor = srBackground->color;
  bgColor.a = a;
  srBackground->color = bgColor;
}

void DialogSlide::SlideIn() {
  // A call during a slide leaves the motion as it is and just plays the sound.
  if (!IsCurrentlySliding() && goObjToMove) {
    CheckDirection();
    bgFadionOut = false;
    goObjToMove->transform().localPosition = startPos;
    bDown = true;
    iterate_ = overAmount;
    slidingIn = true;
    NewTargetPos(endPos);
    currentSpeed_ = slidingSpeed;
    srBackground = goBackground ? goBackground->GetComponent<SpriteRenderer>() : nullptr;
    bgFadingIn = srBackground != nullptr;
    SetBackgroundAlpha(0);
  }
  PlaySlideAudio();
}

void DialogSlide::SlideOut() {
  if (!IsCurrentlySliding() && goObjToMove) {
    CheckDirection();
    currentSpeed_ = slidingSpeed * speedSlowing;
    bgFadingIn = false;
    slidingOut = true;
    iterate_ = overAmount;
    bDown = true;
    NewTargetPos(endPos);
    srBackground = goBackground ? goBackground->GetComponent<SpriteRenderer>() : nullptr;
    bgFadionOut = srBackground != nullptr;
  }
  PlaySlideAudio();
  if (forceDisable) Invoke(kForceDisable, forceDisableTime);
}

void DialogSlide::ForceDisableObject() { gameObject().SetActive(false); }

void DialogSlide::SendSlideOutEnd() {
  if (goMsgReceiver) world().SendMessage(goMsgReceiver, kSlidingOutEnd, &gameObject());
}

void DialogSlide::Move(float dt) {
  Transform& t = goObjToMove->transform();
  Vec3 curPos = t.localPosition;
  Vec3 target = curPos + moveDirection * currentSpeed_;
  // At most one second's travel, whatever the frame time.
  Vec3 next = curPos + (target - curPos) * std::min(1.0f, dt);
  next.z = curPos.z;
  t.localPosition = next;
}

bool DialogSlide::PassedTurn() const {
  const Vec3& p = goObjToMove->transform().localPosition;
  if (direction_ == Vertical) return bDown ? p.y <= targetPos_.y : p.y >= targetPos_.y;
  if (direction_ == Horizontal) return bDown ? p.x >= targetPos_.x : p.x <= targetPos_.x;
  return false;
}

void DialogSlide::Update() {
  float dt = world().time.deltaTime;
  if (bgFadingIn && srBackground) {
    float a = srBackground->color.a;
    if (a < backgroundAlpha) {
      // Eases towards 1 by a share of what is left: at speed 2 and 0.1 s per frame, alpha goes 0,
      // 0.2, 0.36. The branch below then sets the exact final value.
      SetBackgroundAlpha(a + (1 - a) * std::min(1.0f, dt * backgroundFadingSpeed));
    } else {
      SetBackgroundAlpha(backgroundAlpha);
      bgFadingIn = false;
    }
  }
  if (bgFadionOut && srBackground) {
    float a = srBackground->color.a;
    // Shrinking by a share approaches zero ever more slowly, so 0.05 already counts as faded out.
    if (a > 0.05f) {
      SetBackgroundAlpha(a * (1 - std::min(1.0f, dt * backgroundFadingSpeed)));
    } else {
      bgFadionOut = false;
      SendSlideOutEnd();
      // While the exit is still moving, the object stays active and the end of the last leg hides
      // it.
      if (!slidingOut && disableObjAfterSlideOut) {
        gameObject().SetActive(false);
        return;
      }
    }
  }
  if (!goObjToMove) return;
  if (slidingIn) {
    Move(dt);
    if (PassedTurn()) {
      // Both values change before the next leg is set up. By default the overshoot runs through
      // about 0.4, 0.3, 0.2 and 0.1, while the speed halves from 30 to 15 to 7.5.
      iterate_ -= stepDecrease;
      currentSpeed_ *= speedSlowing;
      bDown = !bDown;
      if (!NewTargetPos(endPos)) slidingIn = false;
    }
  } else if (slidingOut) {
    Move(dt);
    if (!PassedTurn()) return;
    // `bDown` tells the two legs apart: true during the dip, false on the way out. The overshoot
    // must be positive, or NewTargetPos would refuse the exit leg.
    if (bDown) {
      iterate_ = kExitOvershoot;
      bDown = false;
      currentSpeed_ = slidingSpeed;
      NewTargetPos(startPos);
      return;
    }
    slidingOut = false;
    if (sendSlideOutMsg) SendSlideOutEnd();
    if (disableObjAfterSlideOut) gameObject().SetActive(false);
  }
}

}  // namespace lapswap
