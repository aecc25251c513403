// Orthographic camera looking along +z at the x-y plane; `orthographicSize`
// is half the visible height in world units.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class World;

class Camera final : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

  /// The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main(World& world);

  /// A screen point in pixels (origin bottom-left) to the world plane z = 0.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// A world point to screen pixels (origin bottom-left).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// World units per pixel at the current screen size.
  float UnitsPerPixel() const;
};

}  // namespace lapswap
