// A UI picture filling its RectTransform; without a sprite it is a flat
// rectangle of `color` (panels, backdrops).
#pragma once

#include "engine/component.h"
#include "engine/sprite.h"

namespace lapswap {

class UiImage : public ComponentOf<UiImage> {
 public:
  SpritePtr sprite;
  Color color;
  /// Shrinks the picture into its rectangle, keeping its shape (bars beside it).
  bool preserveAspect = false;
  /// Fills the rectangle with the middle of the picture, keeping its shape (the rest is cut).
  bool envelope = false;
};

}  // namespace lapswap
