// Pictures of a track drawn from its TrackPath: the band the runners race on
// and the small card shown in the track-select dialog.
#pragma once

#include "engine/sprite.h"
#include "engine/tween/track_path.h"

namespace lapswap::art {

/// Largest side of a track band picture, in pixels.
inline constexpr int kMaxBandPixels = 4096;

/// Half the band's width, lanes `laneDistance` either side of the path: two
/// lanes 2d wide and a kerb of 0.2d.
inline constexpr float BandHalfWidth(float laneDistance) { return 2.2f * laneDistance; }
/// Half the length along the path of the checkered start strip (its two rows of squares).
inline constexpr float StartStripHalfLength(float laneDistance) { return 0.2f * BandHalfWidth(laneDistance); }

/// The band: two lanes centred `laneDistance` either side of the path, a
/// dashed divider on it, striped kerbs, a soft outer shadow and a checkered
/// start line across at distance 0. The pivot puts the path's origin at the
/// sprite's position, so an object at world (0, 0) draws it over the path.
SpritePtr DrawTrackBand(const TrackPath& path, float laneDistance, int trackIndex, float pixelsPerUnit);

/// A 480 x 480 card (canvas units, drawn at 1.5 pixels per unit) with the
/// track's shape fitted inside, in the track's colours, with a start marker.
SpritePtr DrawTrackPicture(const TrackPath& path, int trackIndex);

}  // namespace lapswap::art
