/*
 * Places a runner on its lane and steps it along the curve. OnEnable picks a random lane, loads t
 * from startT and stores the spot in rPos; the first FixedUpdate on track one restores that spot,
 * and later ones move the runner during Play. Start and OnEnable both fetch gm and tr, which
 * FixedUpdate relies on.
 */
#include "lanes/oldster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/world.h"
#include "lanes/spline.h"

namespace lapswap {
namespace {

const std::vector<Vec3>* LanePoints(const Spline& lanes, int lane) { return lane == 1 ? lanes.path1() : lanes.path2(); }

}  // namespace

bool Oldster::PlaceOnLanePoint(int lane, Vec3* placed) {
  const std::vector<Vec3>* points = LanePoints(Spline::Of(world()), lane);
  if (!points || points->empty()) return false;
  const int n = static_cast<int>(points->size());
  // A start parameter below 0 (scene data) would index before the first point.
  const int k = std::clamp(static_cast<int>(std::floor(t * n)), 0, n - 1);
  // The curve at t = 0 lies on point 1, so a runner placed on point 0 has a goal ahead of it.
  const Vec3 point = (*points)[static_cast<size_t>(k)];
  tr->SetPosition(point);
  if (placed) *placed = point;
  return true;
}

void Oldster::Start() {
  currentSpeed = maxSpeed;
  gm = &GameManager::Of(world());
  tr = &transform();
  // Always lane 1: the reset stored by OnEnable corrects the lane at the first fixed step.
  PlaceOnLanePoint(1);
}

void Oldster::OnEnable() {
  if (!gm) gm = &GameManager::Of(world());
  tr = &transform();
  t = startT;
  trackIndex = world().random.Range(1, 3);
  resetPos = true;
  if (!PlaceOnLanePoint(trackIndex, &rPos)) rPos = tr->position();
}

void Oldster::FixedUpdate() {
  if (gm->SelectedTrack != 1) return;
  // Comes before the Play check, so the placement also takes effect outside Play.
  if (resetPos) {
    resetPos = false;
    tr->SetPosition(rPos);
    return;
  }
  if (gm->gameState != GameStates::Play) return;
  const int lane = trackIndex == 1 ? 1 : 2;
  const Vec3 next = Spline::Of(world()).MoveOnPath(lane, tr->position(), t, q, currentSpeed, smoothenssFactor,
                                                   EasingType::Linear, true, true, world().time.deltaTime);
  tr->SetPosition(next);
  tr->SetRotation(q);
  // Exactly 0, which PlayerScript tests to re-arm its lap count.
  if (t >= 1) t = 0;
}

void Oldster::SwapTrack() { trackIndex = trackIndex == 1 ? 2 : 1; }

}  // namespace lapswap
