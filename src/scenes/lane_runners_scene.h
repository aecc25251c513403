// The spline lane runners of the "Home" scene: two lanes of marker objects
// that follow track one's lanes, the inactive player runner and a row of
// inactive opponents, each opponent pacing against the one before it.
//
// Object layout (names are those given to World::Create):
//   "SplineLanes"       inactive group (markers need positions, not behaviour)
//     "Lane1" "Lane2"   children "Marker00", "Marker01", … in order around the track
//     "FinishLine"      FinishLine, at the start of the lanes
//   "SplinePlayer"      PlayerScript, Rigidbody2D, CircleCollider2D (inactive)
//     "Body"            SpriteRenderer turned so the face leads along local +y
//   "SplineEnemyK"      EnemyScript (goNext = "SplineEnemy{K-1}"), CircleCollider2D (inactive)
//     "Body"
//   "SplineCrashParticle"  burst shown where the player runner crashed (inactive)
// Nothing here is active, draws a random number or touches the physics world
// until a caller activates a runner.
#pragma once

#include <vector>

#include "engine/math.h"
#include "lanes/lane_runners.h"
#include "scenes/race_art.h"

namespace lapswap {

class World;
struct TrackData;

/// What the builder makes, with the scene's defaults.
struct LaneRunnersDef {
  /// Closed centre line of the track (its control points, in order).
  std::vector<Vec3> centreLine;
  /// Lane 1 lies this far to the right of the direction of travel, lane 2 as far to the left.
  float laneDistance = 0.5f;
  /// Markers per lane, evenly spaced along the centre line.
  int markerCount = 32;
  /// Opponents in the row; the ladder schedules indices 3, 4 and 5, and
  /// CheckActivateGo brings index 7 in closer.
  int enemyCount = 8;
  /// Body diameter in world units; the collider is a little smaller.
  float bodyScale = 0.8f;
  /// Lap fraction between opponents' start points, from `firstEnemyStartT` on.
  float firstEnemyStartT = 0.5f;
  float enemyStartSpacing = 0.1f;
  /// The runner's body, the opponents' bodies, the crash burst, the lap and
  /// crash sounds, the cries and (for the opponents' lane changes) the funny sounds.
  RaceArt art;
};

/// The def for track one's data, drawn and heard with `art`.
LaneRunnersDef TrackOneLaneRunners(const TrackData& trackOne, const RaceArt& art);

/// Builds the objects into `world` and returns them in a LaneRunners (lanes not
/// yet registered: that is LaneRunners::OnHomeCreated). A centre line that
/// makes no track path is logged and leaves both lanes without markers.
LaneRunners BuildLaneRunners(World& world, const LaneRunnersDef& def);

}  // namespace lapswap
