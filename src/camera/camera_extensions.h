// Fits the main camera to the selected track: the orthographic size becomes
// the larger of |top marker y| and (side marker x) / aspect, so both markers
// are on screen for a camera centred on the origin. Refits only when the
// screen size, a marker object or the side marker's x changed.
#pragma once

#include "engine/component.h"

namespace lapswap {

class Transform;

class CameraExtensions : public ComponentOf<CameraExtensions> {
 public:
  /// Side marker: its world x is the half-width the view must show.
  Transform* trToSnap = nullptr;
  /// Top marker: |its world y| is the half-height the view must show.
  Transform* trTopMarker = nullptr;
  int calculatedWidth = 0;
  int calculatedHeight = 0;
  Transform* trCalculatedGO = nullptr;
  Transform* trCalculatedTop = nullptr;
  float calculatedX = 0;

  void Update() override;
};

}  // namespace lapswap
