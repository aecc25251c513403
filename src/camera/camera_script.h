// A pixel-based camera fit: orthographic size of half the screen height at
// 100 pixels per world unit, and on screens narrower than 1024 pixels the
// game display scaled by width / 1024. Each half has its own switch.
#pragma once

#include "engine/component.h"

namespace lapswap {

class SceneObject;

class CameraScript : public ComponentOf<CameraScript> {
 public:
  /// Fit the orthographic size once, when first run.
  bool usePixelPerfect = false;
  /// Fit the size and scale the display every frame.
  bool useUpdate = false;
  SceneObject* goGameDisplay = nullptr;
  float updatedSize = 0;
  int screenWidth = 0;
  int screenHeight = 0;

  void Start() override;
  void Update() override;

 private:
  void ApplySize(int screenHeightPx);
};

}  // namespace lapswap
