// Orthographic camera: screen pixels to the world plane and back.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/world.h"

namespace lapswap {
namespace {

TEST(Camera, ScreenAndWorldPointsMapBothWaysAroundTheCameraPosition) {
  World world;
  world.screen.Resize(540, 960);
  SceneObject* o = world.Create("Main Camera");
  o->tag = "MainCamera";
  o->transform().localPosition = {2, -1, -10};
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = 4.8f;  // 9.6 units over 960 px: 0.01 unit per pixel
  EXPECT_EQ(Camera::main(world), cam);
  EXPECT_FLOAT_EQ(cam->UnitsPerPixel(), 0.01f);

  struct Case {
    Vec3 screen, world;
  };
  const Case cases[] = {
      {{270, 480, 0}, {2, -1, 0}},       // centre of the screen is the camera position
      {{0, 0, 0}, {-0.7f, -5.8f, 0}},    // bottom-left corner
      {{540, 960, 0}, {4.7f, 3.8f, 0}},  // top-right corner
      {{370, 430, 0}, {3, -1.5f, 0}},
  };
  for (const Case& c : cases) {
    Vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    EXPECT_EQ(w.z, 0);
    Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
  }
  o->tag = "Untagged";
  EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
}  // namespace lapswap
