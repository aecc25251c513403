/*
 * Writes the local position, scaled, into the anchored position: at the default 100, x 1.5 becomes
 * 150.
 */
#include "ui/slide_anchor.h"

#include "engine/object.h"
#include "engine/rect_transform.h"

namespace lapswap {

void SlideAnchor::Apply() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const Vec3& p = transform().localPosition;
  rect->anchoredPosition = {p.x * canvasUnitsPerUnit, p.y * canvasUnitsPerUnit};
}

}  // namespace lapswap
