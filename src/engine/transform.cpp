#include "engine/transform.h"

#include "engine/object.h"

namespace lapswap {

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = rotation() * Vec3::Scale(lossyScale(), local) + position();
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 s = lossyScale();
  Vec3 v = rotation().Inverse() * (world - position());
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? (p->rotation() * localRotation).Normalized() : localRotation;
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vec3::Scale(p->lossyScale(), localScale) : localScale;
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
  Transform* p = parent();
  localRotation = p ? (p->rotation().Inverse() * world).Normalized() : world;
}

}  // namespace lapswap
