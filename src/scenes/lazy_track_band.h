// Draws a track's band into its sprite renderer the first time the track is
// shown, instead of when the scene is built: a band takes about a fifth of a
// second to draw, and a start shows only one of the four tracks.
#pragma once

#include <memory>

#include "engine/component.h"

namespace lapswap {

class TrackPath;

class LazyTrackBand : public ComponentOf<LazyTrackBand> {
 public:
  std::shared_ptr<const TrackPath> path;
  float laneDistance = 0;
  int trackIndex = 0;  ///< 0 to 3, picks the track's colours
  float pixelsPerUnit = 0;

  /// Fills the sprite of this object's renderer when it has none yet.
  void OnEnable() override;
};

}  // namespace lapswap
