// Placement of a UI element inside its parent's rectangle (or the canvas):
// anchors as fractions of the parent, a pivot, an offset and a size delta,
// all in canvas units (reference pixels). A local scale scales the element
// about its pivot and, as a transform does, everything placed inside it.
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
  /// Screen pixels per canvas unit of what this element shows (its label's
  /// font size, its children's offsets and sizes): the canvas scale times
  /// the local scales of the element and its ancestors.
  Vec2 UnitScale() const;
};

}  // namespace lapswap
