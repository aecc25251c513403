/*
 * Turns the geometry of the active track into overlap tests for screen rectangles. The start strip
 * is projected to pixels once, when the list is built, and compared there as a convex polygon. The
 * band test goes the other way: it takes the rectangle to world units, where the path lies. The
 * game state is read during the call, so the list fits that moment and has to be built again after
 * a state change.
 */
#include "startup/track_keep_outs.h"

#include <memory>

#include "content/track_art.h"
#include "core/game_manager.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/object.h"
#include "engine/world.h"
#include "race/track_control.h"
#include "startup/track_geometry.h"

namespace lapswap {
namespace {

/// Whether two convex polygons (corners in order) overlap: no edge of either separates them.
template <size_t N, size_t M>
bool ConvexOverlap(const std::array<Vec2, N>& a, const std::array<Vec2, M>& b) {
  // Looks for a separating axis among the edge normals of `p`. The normals are not scaled to
  // length 1, because only the order of the projections matters.
  auto separates = [](const auto& p, const auto& q) {
    for (size_t i = 0; i < p.size(); ++i) {
      Vec2 e = p[(i + 1) % p.size()] - p[i];
      Vec2 axis{-e.y, e.x};
      float pMin = 1e30f, pMax = -1e30f, qMin = 1e30f, qMax = -1e30f;
      for (const Vec2& v : p) {
        float d = v.x * axis.x + v.y * axis.y;
        pMin = std::min(pMin, d), pMax = std::max(pMax, d);
      }
      for (const Vec2& v : q) {
        float d = v.x * axis.x + v.y * axis.y;
        qMin = std::min(qMin, d), qMax = std::max(qMax, d);
      }
      // Polygons that merely touch count as apart: projections 0 to 10 and 10 to 20 do not
      // overlap.
      if (pMax <= qMin || qMax <= pMin) return true;
    }
    return false;
  };
  // Both directions are needed, since the separating edge may belong to either polygon.
  return !separates(a, b) && !separates(b, a);
}

std::array<Vec2, 4> Corners(const Rect& r) {
  return {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x, r.y + r.height}};
}

/// A screen rectangle (pixels, origin bottom-left) on the world plane.
Rect ToWorld(const Camera& camera, const Rect& r) {
  Vec3 a = camera.ScreenToWorldPoint({r.x, r.y, 0});
  Vec3 b = camera.ScreenToWorldPoint({r.x + r.width, r.y + r.height, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool WideCanvas(World& world) {
  for (SceneObject* root : world.roots())
    if (auto* canvas = root->GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled() && canvas->Wide())
      return true;
  return false;
}
}  // namespace

std::vector<KeepOut> TrackKeepOuts(World& world) {
  TrackControl* track = ActiveTrack(world);
  Camera* camera = Camera::main(world);
  if (!track || !camera) return {};
  // The shared pointer is copied into the band test and keeps the path alive there; the camera is
  // captured as a plain pointer and must outlive the list.
  std::shared_ptr<const TrackPath> path = track->path;
  const float halfBand = BandHalfWidth(*track);

  std::array<Vec2, 4> strip = StartStrip(*path, halfBand, art::StartStripHalfLength(track->lineChangeDistance));
  std::array<Vec2, 4> stripOnScreen;
  for (size_t i = 0; i < strip.size(); ++i) {
    Vec3 s = camera->WorldToScreenPoint({strip[i].x, strip[i].y, 0});
    stripOnScreen[i] = {s.x, s.y};
  }
  std::vector<KeepOut> keepOuts;
  keepOuts.push_back({"start-line", "the start line",
                      [stripOnScreen](const Rect& r) { return ConvexOverlap(Corners(r), stripOnScreen); }});

  // Without a game manager the scene is treated as the menu.
  GameStates state = GameManager::Find(world) ? GameManager::Of(world).gameState.value() : GameStates::Menu;
  auto overBand = [path, halfBand, camera](const Rect& r) { return BandEnters(*path, halfBand, ToWorld(*camera, r)); };
  if (state == GameStates::Menu && WideCanvas(world)) keepOuts.push_back({"beside-track", "the track", overBand});
  if (state == GameStates::StartCounting || state == GameStates::Play)
    keepOuts.push_back({"lanes-clear", "the lanes", overBand, true});
  return keepOuts;
}

}  // namespace lapswap
