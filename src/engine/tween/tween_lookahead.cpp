/*
 * On its first call in a frame, collects the distances live tweens can foresee and passes them to
 * PathFollower::PlaceAhead as one batch.
 */
#include "engine/tween/tween_lookahead.h"

#include <algorithm>

#include "engine/tween/path_follower.h"
#include "engine/tween/progress_tween.h"

namespace lapswap {

void TweenLookahead::Remove(ProgressTween* tween) { std::erase(live_, tween); }

void TweenLookahead::BeforeFirstStep(int64_t frame, float dt) {
  if (lookedAt_ == frame) return;
  lookedAt_ = frame;
  // Clearing keeps the vector's capacity for the next frame.
  asked_.clear();
  for (ProgressTween* tween : live_) {
    float distance;
    if (tween->ForeseeDistance(dt, &distance)) asked_.emplace_back(tween->follower, distance);
  }
  PathFollower::PlaceAhead(asked_);
}

}  // namespace lapswap
