// Lets a UI panel slide like a world object: each frame its anchored
// position follows its transform's local x and y (as DialogSlide moves it),
// at `canvasUnitsPerUnit` canvas units per local unit.
#pragma once

#include "engine/component.h"

namespace lapswap {

class SlideAnchor : public ComponentOf<SlideAnchor> {
 public:
  float canvasUnitsPerUnit = 100;

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();
};

}  // namespace lapswap
