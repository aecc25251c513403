// Puts two groups of the menu beside the track on a wide screen: `left` in
// the free space left of the track, `right` in the space right of it, each
// at its design size and centred there, both scaled down (never up) by the
// one factor that fits them. The track's extent is its side marker (the one the camera fit shows);
// the columns also keep clear of `clearHalfWidth` canvas units either side of
// the middle, where the dialogs open. On a narrow screen both groups cover the
// whole parent unscaled, and their children take their narrow places.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class RectTransform;

class BesideTrackColumns : public ComponentOf<BesideTrackColumns> {
 public:
  RectTransform* left = nullptr;
  RectTransform* right = nullptr;
  /// Design sizes of the groups, canvas units.
  Vec2 leftSize{100, 100};
  Vec2 rightSize{100, 100};
  /// Canvas units kept free between a column and the track, and at the screen's edge.
  float gap = 40;
  /// Canvas units either side of the middle that the columns stay out of.
  float clearHalfWidth = 0;
  /// Canvas units at the top and bottom of the parent left to other pieces (corner buttons, the version).
  float topReserve = 0;
  float bottomReserve = 0;

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  /// Places both groups for the screen, track and camera as they are now.
  void Apply();
};

}  // namespace lapswap
