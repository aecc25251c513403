#include "engine/tween/path_follower.h"

#include "engine/object.h"

namespace lapswap {

void PathFollower::SetPath(std::shared_ptr<const TrackPath> path) { path_ = std::move(path); }

void PathFollower::SetDistance(float distance) {
  distance_ = distance;
  if (!path_) return;
  Transform& t = transform();
  const TrackPath::PointAndForward at = path_->PointAndForwardAtDistance(distance);
  const Vec3 forward = at.forward;
  t.SetPositionAndRotation(at.point, Quat::LookRotation(reverseFacing ? -forward : forward, up));
}

}  // namespace lapswap
