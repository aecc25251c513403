#include "engine/transform.h"

#include <algorithm>
#include <cmath>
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

bool IsIdentity(const Transform::Pose& w) {
  constexpr Transform::Pose kIdentity{{0, 0, 0}, Quat::Identity(), {1, 1, 1}};
  return Same(w.position, kIdentity.position) && Same(w.rotation, kIdentity.rotation) && Same(w.scale, kIdentity.scale);
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// A finite point placed under a parent at the identity, or taken into its
/// space, exactly as the general arithmetic below gives it: that multiplies
/// by one and adds products of zero, so every nonzero coordinate comes
/// through as it is, and a zero one comes out as +0 (from the +0 position
/// added last or, through the inverse rotation (1, -0, -0, -0), as the zeros
/// operator*(Quat, Vec3) adds to it are never all -0), as adding +0 makes it.
Vec3 PointAtIdentity(Vec3 v) { return {v.x + 0.0f, v.y + 0.0f, v.z + 0.0f}; }

/// `identity` * q, where `identity` is the identity rotation (1, +0, +0, +0)
/// or its inverse (1, -0, -0, -0), exactly as operator*(Quat, Quat) gives it:
/// that multiplies each part of q by one and adds products of zero with the
/// other parts, which leave a finite nonzero part as it is. A zero part (whose
/// sign those products decide) or a non-finite one (which makes them NaN)
/// takes the full product. A parent at the identity stands at (1, +0, +0, +0)
/// to the bit, so either is passed as a constant.
[[gnu::always_inline]] inline Quat AfterIdentity(Quat identity, Quat q) {
  uint32_t bits[4];
  std::memcpy(bits, &q, sizeof bits);
  // The magnitude's bits less one stay below the largest finite float's
  // exactly for the finite nonzero parts (a zero's wrap round to the top).
  constexpr uint32_t kMagnitude = 0x7fffffff, kLargestFinite = 0x7f7fffff;
  uint32_t worst = 0;
  for (uint32_t b : bits) worst = std::max(worst, (b & kMagnitude) - 1);
  return worst < kLargestFinite ? q : identity * q;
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
    const Vec3 position = up->identity && IsFinite(localPosition)
                              ? PointAtIdentity(localPosition)
                              : w.rotation * Vec3::Scale(w.scale, localPosition) + w.position;
    const Quat rotation = up->identity ? AfterIdentity(Quat::Identity(), localRotation) : w.rotation * localRotation;
    c.world = {position, rotation.Normalized(), Vec3::Scale(w.scale, localScale)};
  } else {
    c.parentStamp = 0;
    c.world = {localPosition, localRotation, localScale};
  }
  // Only a root is looked at: the children placed under one are what count.
  c.identity = !up && IsIdentity(c.world);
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
  const Placement& up = p->Placed();
  const Pose& w = up.world;
  localPosition = up.identity && IsFinite(position) ? PointAtIdentity(position) : LocalPoint(w, position);
  localRotation = up.identity ? AfterIdentity(Quat::Identity().Inverse(), rotation).Normalized()
                              : LocalRotation(w, rotation);
}

}  // namespace lapswap
