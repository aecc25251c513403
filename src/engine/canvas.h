// Root of a screen-space UI. Canvas units are reference pixels: the canvas
// scales them so the reference resolution fits the screen (as a phone UI
// does). A wide screen may have a reference of its own, so a landscape
// window is not filled by a narrow portrait column of tiny text.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class Canvas : public ComponentOf<Canvas> {
 public:
  Vec2 referenceResolution{1080, 1920};
  /// The reference of wide screens; zero: `referenceResolution` on every screen.
  Vec2 wideReferenceResolution{0, 0};
  /// Width over height from which a screen counts as wide.
  float wideAspect = 1.5f;
  int sortingOrder = 0;

  /// The screen is wide and the canvas has a wide reference.
  bool Wide() const;
  /// Screen pixels per canvas unit at the current screen size.
  float ScaleFactor() const;
  /// The canvas rectangle: the whole screen, in pixels.
  Rect ScreenRect() const;
};

}  // namespace lapswap
