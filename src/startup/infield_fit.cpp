#include "startup/infield_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "race/track_control.h"
#include "startup/track_geometry.h"

namespace lapswap {
namespace {
/// Each smaller em tried is this much of the one before.
constexpr float kEmStep = 0.92f;
constexpr float kMinEm = 0.2f;
/// Room beside the widest count, so the box is not exactly its text.
constexpr float kBoxRoom = 1.15f;

struct Box {
  float centreX, bottom, width, height, em;
};

/// The biggest count box that fits the infield above `base`.
std::optional<Box> FitCount(const TrackPath& path, float halfBand, Vec3 base, const InfieldCounter& c) {
  for (float em = c.maxEm; em >= kMinEm; em *= kEmStep) {
    float bottom = base.y + c.bottomAbove, height = em * c.lineEm;
    std::optional<Span> span = FreeSpan(path, halfBand, base.x, bottom, bottom + height);
    if (!span) continue;
    float room = span->width() - 2 * c.margin;
    if (room < em * c.widestEm) continue;
    float width = std::min(room, em * c.widestEm * kBoxRoom);
    float centre = std::isfinite(span->middle()) ? span->middle() : base.x;
    return Box{centre, bottom, width, height, em};
  }
  return std::nullopt;
}
}  // namespace

void InfieldCounter::Apply() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  auto* text = gameObject().GetComponent<UiText>();
  Camera* camera = Camera::main(world());
  TrackControl* track = ActiveTrack(world());
  if (!rect || !text || !camera || !track || !track->trStatistics || camera->UnitsPerPixel() <= 0) return;
  std::optional<Box> box = FitCount(*track->path, BandHalfWidth(*track), track->trStatistics->position(), *this);
  if (!box) return;
  const float perUnit = 1 / camera->UnitsPerPixel();  // pixels per world unit
  const Rect parent = rect->ParentScreenRect();
  auto* parentRect = gameObject().parent() ? gameObject().parent()->GetComponent<RectTransform>() : nullptr;
  const float k = parentRect ? parentRect->UnitScale().y : 1;
  if (parent.width <= 0 || parent.height <= 0 || k <= 0) return;
  Vec3 centre = camera->WorldToScreenPoint({box->centreX, box->bottom + box->height * 0.5f, 0});
  rect->anchorMin = rect->anchorMax = {(centre.x - parent.x) / parent.width, (centre.y - parent.y) / parent.height};
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {box->width * perUnit / k, box->height * perUnit / k};
  text->fontSize = box->em * perUnit / k;
}

/// Half the width, about `at`, that the infield leaves free between the heights.
std::optional<float> FreeReach(const TrackControl& track, Vec3 at, float bottom, float top) {
  std::optional<Span> span = FreeSpan(*track.path, BandHalfWidth(track), at.x, bottom, top);
  if (!span) return std::nullopt;
  return std::min(at.x - span->left, span->right - at.x);
}

void InfieldScale::Apply() {
  auto* picture = gameObject().GetComponent<SpriteRenderer>();
  TrackControl* track = ActiveTrack(world());
  if (!picture || !picture->sprite || !track) return;
  Vec2 size = picture->sprite->worldSize();
  Vec3 at = transform().position();
  float scale = 1;
  // Shrinking lowers the picture's height too: a few rounds settle it.
  for (int round = 0; round < 3; ++round) {
    float half = size.y * scale * 0.5f;
    std::optional<float> reach = FreeReach(*track, at, at.y - half, at.y + half);
    if (!reach || !std::isfinite(*reach)) break;
    scale = std::clamp(2 * (*reach - margin) / size.x, 0.1f, 1.0f);
  }
  Vec3& s = transform().localScale;
  s = {scale, scale, s.z};
}

void InfieldWrap::Apply() {
  auto* text = gameObject().GetComponent<TextMesh>();
  TrackControl* track = ActiveTrack(world());
  if (!text || !track) return;
  Vec3 at = transform().position();
  float half = text->characterSize * static_cast<float>(lines) * 0.5f;
  // Centred on its object: as wide as the nearer side allows on both.
  std::optional<float> reach = FreeReach(*track, at, at.y - half, at.y + half);
  if (!reach) return;
  text->maxWidth = std::isfinite(*reach) && *reach > margin ? 2 * (*reach - margin) : 0;
}

}  // namespace lapswap
