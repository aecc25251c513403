// Placement of a scene object: local position, rotation and scale relative to
// its parent; world values are derived on demand by walking up the parents.
#pragma once

#include "engine/math.h"

namespace lapswap {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  SceneObject& gameObject() const { return *owner_; }
  /// The parent's transform, or nullptr for a root object.
  Transform* parent() const;

  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale{1, 1, 1};

  /// World position, rotation and (approximate, axis-aligned) scale.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);

  /// Local point of this transform to world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  friend class SceneObject;
  SceneObject* owner_;
};

}  // namespace lapswap
