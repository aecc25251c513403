// Frame clock of the world. During a fixed step deltaTime reads the fixed step.
#pragma once

#include <cstdint>

namespace lapswap {

struct Time {
  float deltaTime = 0;  ///< scaled seconds of this frame (or of the fixed step inside FixedUpdate)
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  double time = 0;         ///< scaled seconds since the world started
  int64_t frameCount = 0;  ///< frames completed
  int maxFixedStepsPerFrame = 8;
  int targetFrameRate = -1;  ///< -1: the platform's default rate
};

}  // namespace lapswap
