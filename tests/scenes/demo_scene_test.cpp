/*
 * Loads the demo scene into a fresh world for each test, then checks its objects, its running and
 * its answer to a tap. The fixture registers the builder before loading by name, and the load is
 * immediate, so objects can be looked up before any frame has run. Tests then step the world at 60
 * frames a second, feed touches through its input, and read the outcome from the tweens and the
 * trace.
 */
#include "scenes/demo_scene.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/tween/progress_tween.h"
#include "engine/ui_button.h"
#include "engine/ui_event_system.h"
#include "engine/ui_text.h"
#include "engine/world.h"

namespace lapswap {
namespace {

class DemoScene : public testing::Test {
 protected:
  DemoScene() {
    world.RegisterScene(kDemoSceneName, BuildDemoScene);
    world.LoadSceneNow(kDemoSceneName);
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
  }
  // The tests never clear the trace, so a count takes in events from earlier frames of the same
  // test as well.
  int CountEvents(const std::string& event) const {
    int n = 0;
    for (const auto& e : world.trace.recent()) n += e["event"] == event;
    return n;
  }
  World world;
};

TEST_F(DemoScene, HoldsCameraRunnersLabelButtonAndEventSystem) {
  Camera* camera = Camera::main(world);
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
  for (int i = 1; i <= kDemoRunnerCount; ++i) {
    SceneObject* runner = world.Find("Runner" + std::to_string(i));
    ASSERT_NE(runner, nullptr) << i;
    EXPECT_NE(runner->FindChild("Body")->GetComponent<SpriteRenderer>()->sprite, nullptr);
    EXPECT_TRUE(runner->GetComponent<ProgressTween>()->playing());
  }
  EXPECT_EQ(world.Find("Title")->GetComponent<TextMesh>()->text, "LapSwap");
  ASSERT_NE(world.Find("Canvas/DemoButton"), nullptr);
  EXPECT_EQ(world.Find("Canvas/DemoButton/Label")->GetComponent<UiText>()->text, "Reverse");
  EXPECT_NE(world.Find("EventSystem")->GetComponent<UiEventSystem>(), nullptr);
}

TEST_F(DemoScene, RunnersLapAtTheirOwnSpeedsAndTraceEachLap) {
  Vec3 start = world.Find("Runner1")->transform().position();
  RunFrames(60 * 20);
  EXPECT_GT(Vec3::Distance(world.Find("Runner1")->transform().position(), start), 0.01f);
  // Speed over duration is progress per second, so runners with different durations compare
  // fairly: speed 0.2 with duration 1.6 makes 0.125 laps a second.
  float slow = world.Find("Runner1")->GetComponent<ProgressTween>()->speed() /
               world.Find("Runner1")->GetComponent<ProgressTween>()->duration();
  float fast = world.Find("Runner4")->GetComponent<ProgressTween>()->speed() /
               world.Find("Runner4")->GetComponent<ProgressTween>()->duration();
  EXPECT_LT(slow, fast);
  EXPECT_GE(CountEvents("demo_lap"), kDemoRunnerCount);
}

TEST_F(DemoScene, TappingTheButtonTracesTheClickAndTurnsTheRunnersRound) {
  RunFrames(1);
  Rect r = world.Find("DemoButton")->GetComponent<RectTransform>()->ScreenRect();
  Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  // A tap takes two frames, press then release, with the same touch id and point. Exactly one
  // click must come of the pair, and the reversed direction shows as a speed below 0.
  world.input.touches = {{0, centre, TouchPhase::Began}};
  RunFrames(1);
  world.input.touches = {{0, centre, TouchPhase::Ended}};
  RunFrames(1);
  EXPECT_EQ(CountEvents("click"), 1);
  EXPECT_LT(world.Find("Runner2")->GetComponent<ProgressTween>()->speed(), 0);
}

}  // namespace
}  // namespace lapswap
