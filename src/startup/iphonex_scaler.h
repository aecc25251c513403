// Keeps a UI panel inside the screen's safe area (the part notches and
// rounded corners leave free) by setting its anchors to the safe-area
// rectangle as fractions of the screen; re-applied only when the area changes.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class RectTransform;

class iPhoneXScaler : public ComponentOf<iPhoneXScaler> {
 public:
  /// The safe area last applied, in pixels; empty until the first frame.
  Rect lastSafeArea{0, 0, 0, 0};
  /// The panel held inside the safe area (may be empty).
  RectTransform* panel = nullptr;

  void Awake() override;
  void Update() override;

  /// Sets the panel's anchors to `area` (screen pixels) and records it.
  void ApplySafeArea(Rect area);
  /// The whole screen, (0, 0, width, height).
  Rect GetSafeArea() const;
};

}  // namespace lapswap
