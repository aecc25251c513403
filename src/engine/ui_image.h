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
  bool preserveAspect = false;
};

}  // namespace lapswap
