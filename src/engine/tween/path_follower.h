// Places its object at a distance along a TrackPath, facing along the path's
// forward direction (or against it), with a settable up axis.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween/track_path.h"

namespace lapswap {

class PathFollower : public ComponentOf<PathFollower> {
 public:
  /// Facing flips only the look direction; travel direction is the tween's business.
  bool reverseFacing = false;
  /// Local +y of the placed object points here. The screen normal (towards the
  /// viewer) makes a child rotated (90°, a, 0) read as a lean of a in the screen plane.
  Vec3 up{0, 0, -1};

  void SetPath(std::shared_ptr<const TrackPath> path);
  const std::shared_ptr<const TrackPath>& path() const { return path_; }

  /// Sets the distance and, when a path is set, places the object there at once.
  void SetDistance(float distance);
  float distance() const { return distance_; }

 private:
  std::shared_ptr<const TrackPath> path_;
  float distance_ = 0;
};

}  // namespace lapswap
