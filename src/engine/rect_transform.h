// Placement of a UI element inside its parent's rectangle (or the canvas):
// anchors as fractions of the parent, a pivot, an offset and a size delta,
// all in canvas units (reference pixels).
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  /// The element's rectangle in screen pixels (origin bottom-left).
  Rect ScreenRect() const;
  /// The parent's rectangle in screen pixels: the parent RectTransform's, or the canvas's.
  Rect ParentScreenRect() const;
};

}  // namespace lapswap
