/*
 * Derives the camera size from the screen height, once in Start or each frame in Update, where a
 * narrow screen also shrinks the game display.
 */
#include "camera/camera_script.h"

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/world.h"

namespace lapswap {
namespace {
constexpr float kPixelsPerUnit = 100;
constexpr int kFullWidth = 1024;
constexpr float kPerPixelOfFullWidth = 0.0009765625f;  // 1 / 1024
}  // namespace

void CameraScript::ApplySize(int screenHeightPx) {
  // Orthographic size is half the visible height: 768 pixels give 7.68 units, so 3.84.
  updatedSize = static_cast<float>(screenHeightPx) / kPixelsPerUnit * 0.5f;
  if (auto* camera = gameObject().GetComponent<Camera>()) camera->orthographicSize = updatedSize;
}

void CameraScript::Start() {
  if (usePixelPerfect) ApplySize(world().screen.height);
}

void CameraScript::Update() {
  if (!useUpdate) return;
  screenWidth = world().screen.width;
  screenHeight = world().screen.height;
  ApplySize(screenHeight);
  if (screenWidth < kFullWidth && goGameDisplay) {
    // A width of 512 gives 0.5 for x and y; z keeps its value.
    float s = static_cast<float>(screenWidth) * kPerPixelOfFullWidth;
    Vec3& scale = goGameDisplay->transform().localScale;
    scale = {s, s, scale.z};
  }
}

}  // namespace lapswap
