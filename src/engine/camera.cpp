/*
 * Finds the scene's main camera and converts between screen pixels and world positions for an
 * orthographic view. Both conversions measure from the screen centre, which shows the camera's own
 * position, and share the scale from UnitsPerPixel.
 */
#include "engine/camera.h"

#include "engine/world.h"

namespace lapswap {

Camera* Camera::main(World& world) {
  for (SceneObject* o : world.objects()) {
    if (o->tag != "MainCamera" || !o->activeInHierarchy()) continue;
    if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
  }
  return nullptr;
}

float Camera::UnitsPerPixel() const {
  int h = world().screen.height;
  // With orthographicSize 5 and a height of 1000 pixels, one pixel covers 2 * 5 / 1000 = 0.01
  // units.
  return h > 0 ? 2.0f * orthographicSize / static_cast<float>(h) : 0;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Screen& s = world().screen;
  float u = UnitsPerPixel();
  Vec3 c = transform().position();
  return {c.x + (screen.x - s.width * 0.5f) * u, c.y + (screen.y - s.height * 0.5f) * u, 0};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  const Screen& s = world().screen;
  float u = UnitsPerPixel();
  Vec3 c = transform().position();
  // The scale is 0 for a screen without height, and the divisions below would give infinities or
  // NaN.
  if (u == 0) return {};
  return {(p.x - c.x) / u + s.width * 0.5f, (p.y - c.y) / u + s.height * 0.5f, 0};
}

}  // namespace lapswap
