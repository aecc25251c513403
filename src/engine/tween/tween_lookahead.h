// The world's live tweens, looked at once a frame before the first of them
// steps: the distance each will give its follower is known by then (one
// plain step at the frame's time), so their places are worked out together,
// four at a time, and each step finds its own done. A tween changed in the
// meantime steps to another distance and computes its place itself.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace lapswap {

class PathFollower;
class ProgressTween;

class TweenLookahead {
 public:
  void Add(ProgressTween* tween) { live_.push_back(tween); }
  void Remove(ProgressTween* tween);
  /// Looks ahead for every live tween, once in frame `frame`.
  void BeforeFirstStep(int64_t frame, float dt);

 private:
  std::vector<ProgressTween*> live_;
  std::vector<std::pair<PathFollower*, float>> asked_;
  int64_t lookedAt_ = -1;
};

}  // namespace lapswap
