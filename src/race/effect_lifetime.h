// Hides a one-shot effect (crash burst, entry sparkle) a set time after it was
// shown, so the scene can simply activate it where something happened.
#pragma once

#include "engine/component.h"

namespace lapswap {

class EffectLifetime : public ComponentOf<EffectLifetime> {
 public:
  /// Seconds the effect stays visible after each activation.
  float lifetime = 0.6f;

  void OnEnable() override { shownFor_ = 0; }
  void Update() override;

 private:
  float shownFor_ = 0;
};

}  // namespace lapswap
