// The 3-2-1-GO countdown as pictures, one a second: each picture starts
// opaque and fades out over its second; the fourth sets Play (only from
// StartCounting) and the object hides itself a second later.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/sprite.h"

namespace lapswap {

class SpriteRenderer;

class StartCounterSpr : public ComponentOf<StartCounterSpr> {
 public:
  SpriteRenderer* targetSprite = nullptr;
  /// Steps 0 to 3: the pictures of 3, 2, 1 and GO!.
  std::array<SpritePtr, 4> sprSprites;
  /// Steps 0 to 3: the sound of each picture.
  std::array<AudioClipPtr, 4> acCounts;

  void OnEnable() override;
  void Update() override;

  int32_t counter() const { return counter_; }
  float timer() const { return timer_; }

 private:
  void Show(int32_t step);
  void WriteColor();

  int32_t counter_ = 0;
  Color col;
  float timer_ = 0;
};

}  // namespace lapswap
