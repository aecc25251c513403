/*
 * Draws a track's band when its object is enabled, from fields the scene builder sets beforehand.
 */
#include "scenes/lazy_track_band.h"

#include "content/content.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"

namespace lapswap {

void LazyTrackBand::OnEnable() {
  auto* renderer = gameObject().GetComponent<SpriteRenderer>();
  // With a null path the sprite stays empty, so a later enable tries again.
  if (!renderer || renderer->sprite || !path) return;
  renderer->sprite = Content::TrackBand(*path, laneDistance, trackIndex, pixelsPerUnit);
}

}  // namespace lapswap
