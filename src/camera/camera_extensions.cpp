/*
 * Sets the main camera's orthographic size from two markers and the screen's aspect, keeping the
 * inputs of the last fit so that unchanged frames return early.
 */
#include "camera/camera_extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace lapswap {

void CameraExtensions::Update() {
  if (!trToSnap || !trTopMarker) return;
  const Screen& screen = world().screen;
  float sideX = trToSnap->position().x;
  if (screen.width == calculatedWidth && screen.height == calculatedHeight && trToSnap == trCalculatedGO &&
      sideX == calculatedX && trTopMarker == trCalculatedTop)
    return;
  float w = static_cast<float>(screen.width);
  float h = static_cast<float>(screen.height);
  // Avoids dividing by zero; the stored inputs stay untouched, so the next frame tries again.
  if (w <= 0 || h <= 0) return;
  float aspect = w / h;
  // With aspect 0.5, top y 5 and side x 3, the size is max(5, 6) = 6.
  float size = std::max(std::fabs(trTopMarker->position().y), sideX / aspect);
  if (Camera* camera = Camera::main(world())) camera->orthographicSize = size;
  trCalculatedGO = trToSnap;
  calculatedWidth = screen.width;
  calculatedHeight = screen.height;
  calculatedX = sideX;
  trCalculatedTop = trTopMarker;
}

}  // namespace lapswap
