// Makes a button pulse gently between two scales, with an optional pop-up
// growth first. `goingUp` and `buttonHit` are set from outside.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class SceneObject;

class BounceButtonScript : public ComponentOf<BounceButtonScript> {
 public:
  /// Scale change per second of the pulse.
  float animSpeed = 0.4f;
  /// Scale change per second of the pop-up.
  float upSpeed = 1;
  Vec3 maxSize{1, 1, 1};
  Vec3 minSize{0.98f, 0.98f, 1};
  Vec3 upSize{1.1f, 1.1f, 1};
  /// The object to animate; the component's own object when empty.
  SceneObject* goBounceObj = nullptr;
  /// While true the pulse is paused.
  bool buttonHit = false;
  /// The pop-up is under way.
  bool goingUp = false;
  bool xUp = false;
  bool yUp = false;

  void Start() override;
  void Update() override;

  const Vec3& currentScale() const { return currentScale_; }

 private:
  Vec3 currentScale_;
  Transform* tr = nullptr;
};

}  // namespace lapswap
