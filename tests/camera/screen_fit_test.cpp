// The camera fit to a track's markers, the safe-area panel and the pixel fit.
#include <gtest/gtest.h>

#include "camera/camera_extensions.h"
#include "camera/camera_script.h"
#include "engine/camera.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "startup/iphonex_scaler.h"

namespace lapswap {
namespace {

// Screen size in pixels, the x of the side marker, the y of the top marker, and the orthographic
// size expected from them, which is half the visible height.
struct FitCase {
  int w, h;
  float side, top, size;
};

TEST(CameraFit, SizeShowsBothMarkers) {
  // The size is the larger of the top marker's distance and the side marker's distance times
  // height / width. With side 4 that gives 4 * 1920 / 1080 = 7.11 and 4 * 2400 / 1080 = 8.89, both
  // under 9, so the top marker decides. With side 5 it gives 11.11 and the side marker decides.
  // The top marker lies at a negative y, so its sign must not matter.
  const FitCase cases[] = {{1080, 1920, 4, -9, 9}, {1080, 2400, 4, -9, 9}, {1080, 2400, 5, -9, 11.1111f}};
  for (const FitCase& c : cases) {
    // A new world for each case keeps the markers and the camera of the previous one out of the
    // fit.
    World world;
    world.screen.Resize(c.w, c.h);
    SceneObject* cam = world.Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    auto* fit = cam->AddComponent<CameraExtensions>();
    SceneObject* side = world.Create("Side");
    side->transform().localPosition = {c.side, 0, 0};
    SceneObject* top = world.Create("Top");
    top->transform().localPosition = {0, c.top, 0};
    fit->trToSnap = &side->transform();
    fit->trTopMarker = &top->transform();
    world.Frame(0.02f);
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3f) << c.w << "x" << c.h << " side " << c.side;

    // Moving the same top marker does not refit; another top marker object does.
    top->transform().localPosition = {0, -20, 0};
    world.Frame(0.02f);
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3f);
    // The new marker stands where the old one was moved to, so only the change of object can cause
    // the refit. Its distance of 20 exceeds what the side marker needs in each case.
    SceneObject* top2 = world.Create("Top2");
    top2->transform().localPosition = {0, -20, 0};
    fit->trTopMarker = &top2->transform();
    world.Frame(0.02f);
    EXPECT_NEAR(camera->orthographicSize, 20, 1e-3f);
  }
}

TEST(SafeArea, AnchorsAreTheSafeAreaAsFractions) {
  World world;
  world.screen.Resize(1080, 2400);
  // The bottom anchor is 80 / 2400 = 0.0333 and the top one (80 + 2200) / 2400 = 0.95. The area
  // spans the full width, so x runs from 0 to 1.
  world.screen.safeArea = {0, 80, 1080, 2200};
  SceneObject* panel = world.Create("Panel");
  auto* rect = panel->AddComponent<RectTransform>();
  auto* scaler = panel->AddComponent<iPhoneXScaler>();
  scaler->panel = rect;
  world.Frame(0.02f);
  EXPECT_NEAR(rect->anchorMin.x, 0, 1e-6f);
  EXPECT_NEAR(rect->anchorMin.y, 0.0333f, 1e-4f);
  EXPECT_NEAR(rect->anchorMax.x, 1, 1e-6f);
  EXPECT_NEAR(rect->anchorMax.y, 0.95f, 1e-6f);
  EXPECT_EQ(scaler->lastSafeArea, (Rect{0, 80, 1080, 2200}));
  EXPECT_EQ(scaler->GetSafeArea(), (Rect{0, 0, 1080, 2400}));
}

TEST(SafeArea, WithoutAPanelNothingIsRecordedSoTheNextFrameTriesAgain) {
  World world;
  auto* scaler = world.Create("Panel")->AddComponent<iPhoneXScaler>();
  world.Frame(0.02f);
  EXPECT_EQ(scaler->lastSafeArea, (Rect{0, 0, 0, 0}));
}

TEST(PixelFit, SizeAndDisplayScale) {
  struct Case {
    int w, h;
    float size, scale;
  };
  // The size is half of the 1920 rows divided by 100, which is 9.6 in both cases. The scale
  // follows the width: 720 / 1024 = 0.703125, and 1024 gives exactly 1.
  const Case cases[] = {{720, 1920, 9.6f, 0.703125f}, {1024, 1920, 9.6f, 1}};
  for (const Case& c : cases) {
    World world;
    world.screen.Resize(c.w, c.h);
    SceneObject* o = world.Create("Camera");
    auto* camera = o->AddComponent<Camera>();
    auto* script = o->AddComponent<CameraScript>();
    script->useUpdate = true;
    script->goGameDisplay = world.Create("GameDisplay");
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
    EXPECT_FLOAT_EQ(script->goGameDisplay->transform().localScale.x, c.scale);
    EXPECT_FLOAT_EQ(script->goGameDisplay->transform().localScale.y, c.scale);
  }
}

}  // namespace
}  // namespace lapswap
