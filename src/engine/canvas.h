// Root of a screen-space UI. Canvas units are reference pixels: the canvas
// scales them so the reference resolution fits the screen (as a phone UI does).
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class Canvas : public ComponentOf<Canvas> {
 public:
  Vec2 referenceResolution{1080, 1920};
  int sortingOrder = 0;

  /// Screen pixels per canvas unit at the current screen size.
  float ScaleFactor() const;
  /// The canvas rectangle: the whole screen, in pixels.
  Rect ScreenRect() const;
};

}  // namespace lapswap
