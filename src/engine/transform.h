// Placement of a scene object: local position, rotation and scale relative to
// its parent; world values are derived from them and the parents'. A derived
// placement is kept with the values it came from and reused while they (and
// the parent's placement) are unchanged, so the local fields stay plain
// fields that anything may write.
#pragma once

#include <cstdint>

#include "engine/math.h"

namespace lapswap {

class SceneObject;

class Transform {
 public:
  /// A world placement: position, rotation and (approximate, axis-aligned) scale.
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };

  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  SceneObject& gameObject() const { return *owner_; }
  /// The parent's transform, or nullptr for a root object.
  Transform* parent() const { return parent_; }

  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale{1, 1, 1};

  /// World position, rotation and (approximate, axis-aligned) scale.
  Vec3 position() const { return Placed().world.position; }
  Quat rotation() const { return Placed().world.rotation; }
  Vec3 lossyScale() const { return Placed().world.scale; }
  /// All three at once, for a reader that needs more than one.
  const Pose& pose() const { return Placed().world; }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  /// Both, reading the parent's placement once.
  void SetPositionAndRotation(Vec3 position, Quat rotation);

  /// Local point of this transform to world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  friend class SceneObject;
  /// A world placement and what it was derived from.
  struct Placement {
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale;
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;
    Pose world;
    /// Changes whenever the placement is derived again (0: never derived).
    uint64_t stamp = 0;
    /// A root whose `world` is the identity to the bit (+0 position, unit
    /// rotation and scale), as a track's root stands: its children's points
    /// skip the arithmetic that such a parent leaves unchanged.
    bool identity = false;
  };
  /// The world placement, derived again only when a local field or the parent's placement changed.
  const Placement& Placed() const;
  /// Derives the placement from the local fields and the parent's placement `up` (nullptr at a root).
  const Placement& Derive(const Placement* up) const;

  SceneObject* owner_;
  /// Its object's parent's transform, kept by SceneObject::SetParent: a
  /// placement is read up the chain of parents far more often than it changes.
  Transform* parent_ = nullptr;
  mutable Placement placed_;
};

}  // namespace lapswap
