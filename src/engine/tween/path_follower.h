// Places its object at a distance along a TrackPath, facing along the path's
// forward direction (or against it), with a settable up axis.
//
// Where a follower stands at a distance can be worked out ahead, for many
// followers at once (PlaceAhead): a SetDistance to exactly that distance then
// takes what was worked out, which is what it would have computed.
#pragma once

#include <memory>
#include <span>
#include <utility>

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

  /// Works out where each follower would stand at its distance, four at a
  /// time; changes nothing a reader sees.
  static void PlaceAhead(std::span<const std::pair<PathFollower*, float>> asked);

 private:
  /// A place worked out ahead, for this path, and the inputs it came from.
  struct Ahead {
    bool valid = false;
    float distance = 0;
    bool reverseFacing = false;
    Vec3 up;
    Vec3 point;
    Quat facing;
  };
  bool AheadFits(float distance) const;

  std::shared_ptr<const TrackPath> path_;
  float distance_ = 0;
  Ahead ahead_;
};

}  // namespace lapswap
