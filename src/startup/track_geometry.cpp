/*
 * Works out what room the track's band leaves, for pieces placed around it. The band is taken as
 * discs of radius halfBand around the samples of the path's polyline, which BandEnters tests
 * against a rectangle and FreeSpan against a strip of heights.
 */
#include "startup/track_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/track_art.h"
#include "engine/object.h"
#include "engine/tween/track_path.h"
#include "engine/world.h"
#include "race/track_control.h"

namespace lapswap {

TrackControl* ActiveTrack(World& world) {
  for (SceneObject* o : world.roots()) {
    if (!o->activeInHierarchy()) continue;
    // A track without a path is passed over, so callers may use the result's path unchecked.
    if (auto* track = o->GetComponent<TrackControl>(); track && track->isActiveAndEnabled() && track->path)
      return track;
  }
  return nullptr;
}

float BandHalfWidth(const TrackControl& track) { return art::BandHalfWidth(track.lineChangeDistance); }

bool BandEnters(const TrackPath& path, float halfBand, const Rect& area) {
  // The polyline's samples are a few hundredths of a unit apart: the nearest
  // sample stands for the nearest point of the path.
  for (const Vec3& p : path.Polyline()) {
    // The gap to the area along one axis, 0 inside its range: for x from 2 to 5, a sample at 7
    // gives 2.
    float dx = std::max({area.x - p.x, 0.0f, p.x - (area.x + area.width)});
    float dy = std::max({area.y - p.y, 0.0f, p.y - (area.y + area.height)});
    if (dx * dx + dy * dy < halfBand * halfBand) return true;
  }
  return false;
}

std::array<Vec2, 4> StartStrip(const TrackPath& path, float halfBand, float halfLength) {
  Vec3 at = path.PointAtDistance(0);
  Vec3 along = path.ForwardAtDistance(0);
  Vec2 c{at.x, at.y};
  // The floor avoids dividing by zero when the direction has no length in the plane.
  Vec2 a = Vec2{along.x, along.y} * (1 / std::max(1e-6f, Vec2{along.x, along.y}.Length()));
  Vec2 n{-a.y, a.x};
  Vec2 u = a * halfLength, v = n * halfBand;
  // For a path starting along +x, the corners run from (-halfLength, -halfBand) counterclockwise
  // about the start, with y up.
  return {c - u - v, c + u - v, c + u + v, c - u + v};
}

std::optional<Span> FreeSpan(const TrackPath& path, float halfBand, float x, float bottom, float top) {
  // A side that no sample bounds stays infinite, so callers must test for that.
  Span span{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  for (const Vec3& p : path.Polyline()) {
    // The band's disc around this sample, cut by the strip of heights.
    float dy = std::max({bottom - p.y, 0.0f, p.y - top});
    if (dy >= halfBand) continue;
    // Half the disc's width at the strip's nearest height: halfBand 1 and dy 0.6 give 0.8.
    float reach = std::sqrt(halfBand * halfBand - dy * dy);
    if (p.x + reach <= x)
      span.left = std::max(span.left, p.x + reach);
    else if (p.x - reach >= x)
      span.right = std::min(span.right, p.x - reach);
    else
      return std::nullopt;
  }
  return span;
}

}  // namespace lapswap
