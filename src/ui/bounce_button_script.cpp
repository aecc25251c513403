#include "ui/bounce_button_script.h"

#include "engine/object.h"
#include "engine/world.h"

namespace lapswap {
namespace {
/// One axis of the pulse: grows to `hi`, then shrinks to `lo`; the frame that
/// finds a bound passed only turns, so a bound may be overshot by one step.
float PulseAxis(float s, bool& up, float lo, float hi, float step) {
  if (up) {
    if (s <= hi) return s + step;
    up = false;
    return s;
  }
  if (s > lo) return s - step;
  up = true;
  return s;
}
}  // namespace

void BounceButtonScript::Start() { tr = goBounceObj ? &goBounceObj->transform() : &transform(); }

void BounceButtonScript::Update() {
  float dt = world().time.deltaTime;
  if (goingUp) {
    Vec3 s = tr->localScale;
    currentScale_ = s;
    if (s.y < upSize.y) currentScale_.y = s.y + upSpeed * dt;
    if (s.x < upSize.x) currentScale_.x = s.x + upSpeed * dt;
    if (currentScale_.y >= upSize.y && currentScale_.x >= upSize.x) goingUp = xUp = yUp = false;
    tr->localScale = currentScale_;
    return;
  }
  if (buttonHit) return;
  Vec3 s = tr->localScale;
  currentScale_ = s;
  currentScale_.x = PulseAxis(s.x, xUp, minSize.x, maxSize.x, animSpeed * dt);
  currentScale_.y = PulseAxis(s.y, yUp, minSize.y, maxSize.y, animSpeed * dt);
  tr->localScale = currentScale_;
}

}  // namespace lapswap
