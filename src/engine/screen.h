// Size of the drawable area in pixels and the part of it left free by notches.
#pragma once

#include "engine/math.h"

namespace lapswap {

struct Screen {
  int width = 540;
  int height = 960;
  Rect safeArea{0, 0, 540, 960};
  float dpi = 96;
  /// Resizes the screen; the safe area follows the whole screen.
  void Resize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
};

}  // namespace lapswap
