// The order in which the scenes' world pieces draw, bottom to top: one table,
// so a new piece is placed among the others by its name. Sprites and world
// text share this scale (higher draws later, on top); the UI canvases draw
// after all of them.
#pragma once

namespace lapswap::draw_order {

/// A track's band, under everything else on the track.
inline constexpr int kTrackBand = -10;
/// The ring under the player's runner.
inline constexpr int kRunnerMarker = 5;
inline constexpr int kOpponent = 10;
/// The bodies of the older spline lane runners.
inline constexpr int kSplineRunner = 12;
inline constexpr int kRunner = 20;
/// The spline player runner's crash burst.
inline constexpr int kSplineCrash = 20;
/// The crash and entry bursts.
inline constexpr int kEffect = 30;
/// The badge under the lap count.
inline constexpr int kLapBadge = 30;
/// World text: the lap count and the help line, over every sprite.
inline constexpr int kWorldText = 100;

}  // namespace lapswap::draw_order
