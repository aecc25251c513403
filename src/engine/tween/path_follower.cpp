/*
 * Places an object at a distance along a shared path, turned along its direction or against it.
 * PlaceAhead can work out many followers' placements in batches, leaving each in that follower's
 * ahead_ without touching its transform. SetDistance then applies the prepared placement if its
 * inputs still match, and otherwise computes one from the path.
 */
#include "engine/tween/path_follower.h"

#include "engine/look_rotations.h"
#include "engine/object.h"

namespace lapswap {
void PathFollower::SetPath(std::shared_ptr<const TrackPath> path) {
  path_ = std::move(path);
  // AheadFits does not compare paths, so a placement prepared on the old one has to be dropped
  // here.
  ahead_.valid = false;
}

bool PathFollower::AheadFits(float distance) const {
  return ahead_.valid && SameBits(ahead_.distance, distance) && ahead_.reverseFacing == reverseFacing &&
         SameBits(ahead_.up, up);
}

void PathFollower::SetDistance(float distance) {
  distance_ = distance;
  if (!path_) return;
  Transform& t = transform();
  if (AheadFits(distance)) {
    t.SetPositionAndRotation(ahead_.point, ahead_.facing);
    return;
  }
  const TrackPath::PointAndForward at = path_->PointAndForwardAtDistance(distance);
  const Vec3 forward = at.forward;
  t.SetPositionAndRotation(at.point, Quat::LookRotation(reverseFacing ? -forward : forward, up));
}

void PathFollower::PlaceAhead(std::span<const std::pair<PathFollower*, float>> asked) {
  LookLanes lanes;
  PathFollower* owners[LookLanes::kLanes];
  int filled = 0;
  auto flush = [&] {
    Quat facing[LookLanes::kLanes];
    const uint32_t done = LookAlongTangents(lanes, facing);
    for (int i = 0; i < filled; ++i) {
      // A lane whose bit is clear stays invalid, and SetDistance computes that follower's facing
      // itself.
      if (done & (1u << i)) {
        owners[i]->ahead_.facing = facing[i];
        owners[i]->ahead_.valid = true;
      }
    }
    filled = 0;
  };
  for (const auto& [follower, distance] : asked) {
    if (!follower->path_) continue;
    const TrackPath::PointAndTangent at = follower->path_->PointAndTangentAtDistance(distance);
    Ahead& ahead = follower->ahead_;
    // Marked invalid until flush supplies the facing, so a half-filled entry is not applied.
    ahead = {false, distance, follower->reverseFacing, follower->up, at.point, {}};
    lanes.tangent[filled] = at.tangent;
    lanes.up[filled] = follower->up;
    lanes.flip[filled] = follower->reverseFacing;
    owners[filled++] = follower;
    if (filled == LookLanes::kLanes) flush();
  }
  if (filled > 0) {
    // The spare lanes repeat the last one and are not kept.
    for (int i = filled; i < LookLanes::kLanes; ++i) {
      lanes.tangent[i] = lanes.tangent[filled - 1];
      lanes.up[i] = lanes.up[filled - 1];
      lanes.flip[i] = lanes.flip[filled - 1];
    }
    flush();
  }
}

}  // namespace lapswap
