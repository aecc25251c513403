// Where the active track lies, for fitting the screen's UI around it: its
// band, its start strip and the free infield inside it, in world units (the
// tracks lie at the world origin, their paths in world coordinates).
#pragma once

#include <array>
#include <optional>

#include "engine/math.h"

namespace lapswap {

class TrackControl;
class TrackPath;
class World;

/// The controller of the track shown now (its object is active), or nullptr.
TrackControl* ActiveTrack(World& world);

/// Half the width of the track's band (lanes and kerbs), world units.
float BandHalfWidth(const TrackControl& track);

/// Whether any part of the band (within `halfBand` of the path) lies in `area`.
bool BandEnters(const TrackPath& path, float halfBand, const Rect& area);

/// The corners, in order, of the checkered strip across the band at distance 0.
std::array<Vec2, 4> StartStrip(const TrackPath& path, float halfBand, float halfLength);

/// A stretch of x, world units.
struct Span {
  float left = 0, right = 0;
  float width() const { return right - left; }
  float middle() const { return (left + right) * 0.5f; }
};

/// The x-range around `x` that the band leaves free between heights `bottom`
/// and `top`: the infield's width there. Nothing when the band covers `x`.
std::optional<Span> FreeSpan(const TrackPath& path, float halfBand, float x, float bottom, float top);

}  // namespace lapswap
