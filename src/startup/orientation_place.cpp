/*
 * Writes one of two stored placements into an element's rect, chosen by the nearest canvas at or
 * above it.
 */
#include "startup/orientation_place.h"

#include "engine/canvas.h"
#include "engine/object.h"
#include "engine/rect_transform.h"

namespace lapswap {
namespace {
bool CanvasIsWide(const SceneObject* o) {
  for (; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c->Wide();
  // Without a canvas the element counts as narrow.
  return false;
}
}  // namespace

RectPlacement RectPlacement::Of(const RectTransform& rect) {
  // Only the x scale is read, and ApplyTo writes it to both x and y, so an uneven scale is not
  // kept.
  return {rect.anchorMin,        rect.anchorMax, rect.pivot,
          rect.anchoredPosition, rect.sizeDelta, rect.transform().localScale.x};
}

void RectPlacement::ApplyTo(RectTransform& rect) const {
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.anchoredPosition = anchoredPosition;
  rect.sizeDelta = sizeDelta;
  Vec3& s = rect.transform().localScale;
  s = {scale, scale, s.z};
}

void OrientationPlace::OnEnable() { Apply(CanvasIsWide(&gameObject())); }

void OrientationPlace::Update() {
  bool wideNow = CanvasIsWide(&gameObject());
  // An empty placedWide_ differs from both true and false, so Update also makes up for a first
  // placement that found no rect.
  if (placedWide_ != wideNow) Apply(wideNow);
}

void OrientationPlace::Apply(bool wideNow) {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  (wideNow ? wide : narrow).ApplyTo(*rect);
  placedWide_ = wideNow;
}

}  // namespace lapswap
