#include "engine/transform.h"

#include <cstring>

namespace lapswap {
namespace {
/// Stamps of derived placements; each derivation takes the next one.
uint64_t lastStamp = 0;

/// Bit for bit, so that a -0 written over a 0 is a change too.
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// A world point in the space of the placement `w`, and a world rotation.
Vec3 LocalPoint(const Transform::Pose& w, Vec3 world) {
  Vec3 s = w.scale;
  Vec3 v = w.rotation.Inverse() * (world - w.position);
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}
Quat LocalRotation(const Transform::Pose& w, Quat world) { return (w.rotation.Inverse() * world).Normalized(); }
}  // namespace

const Transform::Placement& Transform::Placed() const {
  const Placement* up = parent_ ? &parent_->Placed() : nullptr;
  const Placement& c = placed_;
  if (c.stamp != 0 && c.parent == parent_ && (!up || c.parentStamp == up->stamp) &&
      Same(c.localPosition, localPosition) && Same(c.localRotation, localRotation) && Same(c.localScale, localScale))
    return c;
  return Derive(up);
}

// Kept apart from the check above, which is nearly always all a read does.
[[gnu::noinline]] const Transform::Placement& Transform::Derive(const Placement* up) const {
  Placement& c = placed_;
  c.localPosition = localPosition;
  c.localRotation = localRotation;
  c.localScale = localScale;
  c.parent = parent_;
  if (up) {
    const Pose& w = up->world;
    c.parentStamp = up->stamp;
    c.world = {w.rotation * Vec3::Scale(w.scale, localPosition) + w.position, (w.rotation * localRotation).Normalized(),
               Vec3::Scale(w.scale, localScale)};
  } else {
    c.parentStamp = 0;
    c.world = {localPosition, localRotation, localScale};
  }
  c.stamp = ++lastStamp;
  return c;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Pose& w = pose();
  return w.rotation * Vec3::Scale(w.scale, local) + w.position;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return LocalPoint(pose(), world); }

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
  Transform* p = parent();
  localRotation = p ? LocalRotation(p->pose(), world) : world;
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  Transform* p = parent();
  if (!p) {
    localPosition = position;
    localRotation = rotation;
    return;
  }
  // Writing this transform's own fields leaves the parent's placement as it is.
  const Pose& w = p->pose();
  localPosition = LocalPoint(w, position);
  localRotation = LocalRotation(w, rotation);
}

}  // namespace lapswap
