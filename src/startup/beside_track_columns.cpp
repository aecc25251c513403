#include "startup/beside_track_columns.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "race/track_control.h"
#include "startup/orientation_place.h"
#include "startup/track_geometry.h"

namespace lapswap {
namespace {
const Canvas* CanvasOf(const SceneObject* o) {
  for (; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

void Cover(RectTransform& group) {
  RectPlacement whole;
  whole.anchorMin = {0, 0};
  whole.anchorMax = {1, 1};
  whole.sizeDelta = {0, 0};
  whole.ApplyTo(group);
}

/// A pixel range of the parent that a group stands in.
struct Column {
  float x0, x1, y0, y1;
  /// How far `size` (canvas units at `k` pixels each) must shrink to fit; at most 1.
  float Fit(Vec2 size, float k) const {
    return std::clamp(std::min((x1 - x0) / (size.x * k), (y1 - y0) / (size.y * k)), 0.0f, 1.0f);
  }
};

/// Centres `group` (design `size`) in `column` of `parent`, scaled by `scale`.
void PlaceIn(RectTransform& group, Vec2 size, const Rect& parent, const Column& column, float scale) {
  RectPlacement p;
  Vec2 at{((column.x0 + column.x1) * 0.5f - parent.x) / parent.width,
          ((column.y0 + column.y1) * 0.5f - parent.y) / parent.height};
  p.anchorMin = p.anchorMax = at;
  p.sizeDelta = size;
  p.scale = scale;
  p.ApplyTo(group);
}
}  // namespace

void BesideTrackColumns::Apply() {
  if (!left || !right) return;
  const Canvas* canvas = CanvasOf(&gameObject());
  Camera* camera = Camera::main(world());
  TrackControl* track = ActiveTrack(world());
  if (!canvas || !canvas->Wide() || !camera || !track || !track->trSideMarker || camera->UnitsPerPixel() <= 0) {
    Cover(*left);
    Cover(*right);
    return;
  }
  const float k = canvas->ScaleFactor();
  const Rect parent = left->ParentScreenRect();
  const float middle = camera->WorldToScreenPoint({0, 0, 0}).x;
  const float trackHalf = std::fabs(track->trSideMarker->position().x) / camera->UnitsPerPixel();
  const float inner = std::max(trackHalf, clearHalfWidth * k) + gap * k;
  const float bottom = parent.y + bottomReserve * k, top = parent.y + parent.height - topReserve * k;
  Column leftColumn{parent.x + gap * k, middle - inner, bottom, top};
  Column rightColumn{middle + inner, parent.x + parent.width - gap * k, bottom, top};
  // One scale for both, so the two sides look of a piece.
  float scale = std::min(leftColumn.Fit(leftSize, k), rightColumn.Fit(rightSize, k));
  PlaceIn(*left, leftSize, parent, leftColumn, scale);
  PlaceIn(*right, rightSize, parent, rightColumn, scale);
}

}  // namespace lapswap
