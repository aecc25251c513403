// Draws a sprite at its object's world placement, in the screen plane, turned
// by the object's world rotation projected onto that plane.
#pragma once

#include "engine/component.h"
#include "engine/sprite.h"

namespace lapswap {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  SpritePtr sprite;
  Color color;
  int sortingOrder = 0;  ///< higher draws later (on top)
  bool flipX = false;
};

}  // namespace lapswap
