// The help line shown while a run starts: fades in, stays, fades out and
// hides its object. Every activation starts over from alpha 0.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class TextMesh;

class HelpTxt : public ComponentOf<HelpTxt> {
 public:
  enum State : int32_t { Idle = 0, FadingIn = 1, Shown = 2, FadingOut = 3 };

  /// Seconds the text stays fully shown.
  float ShowTime = 2;
  /// Alpha change per second while fading.
  float fadeSpeed = 0.5f;

  void OnEnable() override;
  void Update() override;

  int32_t state() const { return state_; }
  float alpha() const { return col.a; }

 private:
  void WriteColor();

  TextMesh* tm = nullptr;
  float runTimer = 0;
  Color col;
  int32_t state_ = Idle;
};

}  // namespace lapswap
