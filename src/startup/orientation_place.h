// Gives a UI element a second placement for wide screens: while its canvas
// is wide (Canvas::Wide) the element takes `wide`, otherwise `narrow`. The
// placement is written when the element is enabled and whenever the canvas
// turns wide or narrow (a resized window re-arranges at once); in between the
// element is left alone, so a pulse or a slide may scale or move it.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class RectTransform;

/// Where a UI element sits in its parent: the RectTransform's values and a uniform scale.
struct RectPlacement {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  float scale = 1;

  /// The placement `rect` has now (its scale from its transform).
  static RectPlacement Of(const RectTransform& rect);
  /// Writes the placement into `rect` and its transform's x and y scale.
  void ApplyTo(RectTransform& rect) const;
};

class OrientationPlace : public ComponentOf<OrientationPlace> {
 public:
  RectPlacement narrow;
  RectPlacement wide;

  void OnEnable() override;
  void Update() override;

 private:
  void Apply(bool wideNow);
  std::optional<bool> placedWide_;
};

}  // namespace lapswap
