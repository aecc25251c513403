// The 3-2-1-GO countdown shown in a UI text and paced by a tween on the same
// object: each end of the tween is one step (DecreaseCount, bound in the
// scene). "GO!" sets Play; the step after it hides the parent object.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio_clip.h"
#include "engine/component.h"

namespace lapswap {

class ProgressTween;
class UiText;

class StartCounter : public ComponentOf<StartCounter> {
 public:
  /// By count value: [3] with "3", [2] with "2", [1] with "1", [0] with "GO!".
  std::array<AudioClipPtr, 4> acCounts;
  UiText* txtCount = nullptr;

  void OnEnable() override;
  /// One countdown step; the tween's end event calls it.
  void DecreaseCount();

 private:
  int32_t _currentCount = 0;
  ProgressTween* _tweenInterPolator = nullptr;
};

}  // namespace lapswap
