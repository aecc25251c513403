/*
 * Turns text sizes in canvas or world units into whole or fractional pixels. UI text takes its
 * scale and box from its RectTransform; world text combines its projected scale with the camera's
 * units per pixel. A missing RectTransform or a camera scale of zero or less gives 0.
 */
#include "engine/text_metrics.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/screen_placement.h"
#include "engine/text_mesh.h"
#include "engine/ui_text.h"

namespace lapswap {

int UiTextPointSize(const UiText& text) {
  auto* rect = text.gameObject().GetComponent<RectTransform>();
  if (!rect) return 0;
  return static_cast<int>(std::lround(text.fontSize * rect->UnitScale().y));
}

int UiTextWrapWidth(const UiText& text) {
  auto* rect = text.gameObject().GetComponent<RectTransform>();
  if (!rect) return 0;
  return std::max(1, static_cast<int>(std::floor(rect->ScreenRect().width)));
}

float WorldTextLinePixels(const TextMesh& text, const Camera& camera) {
  float unitsPerPixel = camera.UnitsPerPixel();
  if (unitsPerPixel <= 0) return 0;
  return text.characterSize * ProjectToScreen(text.transform()).scaleY / unitsPerPixel;
}

int WorldTextWrapWidth(const TextMesh& text, const Camera& camera) {
  float unitsPerPixel = camera.UnitsPerPixel();
  if (text.maxWidth <= 0 || unitsPerPixel <= 0) return 0;
  float pixels = text.maxWidth * ProjectToScreen(text.transform()).scaleX / unitsPerPixel;
  // At least 1, since 0 would turn wrapping off: 0.4 pixels gives 1, 12.7 gives 12.
  return std::max(1, static_cast<int>(std::floor(pixels)));
}

}  // namespace lapswap
