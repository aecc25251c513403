// Round sprites drawn in code: a filled disc with an anti-aliased rim, the
// base of the runners, opponents and dots of our own art.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/sprite.h"

namespace lapswap {

struct CircleSpriteDef {
  int diameterPx = 64;
  Color color;
  float pixelsPerUnit = 100;
  std::string name = "circle";
};

/// A square sprite of `diameterPx` (at least 1) holding a disc of `color`
/// centred in it; rim pixels carry the covered fraction as alpha, the
/// outside is the same colour at zero alpha. Pivot at the centre.
SpritePtr MakeCircleSprite(const CircleSpriteDef& def);

/// Shorthand for a circle of the given diameter and colour, 100 pixels per unit.
SpritePtr MakeCircleSprite(int diameterPx, Color color);

}  // namespace lapswap
