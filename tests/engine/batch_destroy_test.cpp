// Objects destroyed together (a scene unload, or several Destroy calls in one
// frame) all hear their callbacks before any of them is freed.
#include <gtest/gtest.h>

#include "engine/world.h"

namespace lapswap {
namespace {

// On disable, deactivates another object, as a track controller does with the runner.
class TouchesOtherOnDisable : public ComponentOf<TouchesOtherOnDisable> {
 public:
  SceneObject* other = nullptr;
  int* disables = nullptr;
  void OnDisable() override {
    ++*disables;
    if (other) other->SetActive(false);
  }
};

TEST(BatchDestroy, SceneUnloadLetsCallbacksTouchObjectsUnloadedWithThem) {
  World world;
  int disables = 0;
  world.RegisterScene("A", [&](World& w) {
    SceneObject* runner = w.Create("Runner");
    runner->AddComponent<TouchesOtherOnDisable>()->disables = &disables;
    SceneObject* track = w.Create("Track");
    auto* c = track->AddComponent<TouchesOtherOnDisable>();
    c->disables = &disables;
    c->other = runner;  // created before, so freed first if freed one by one
  });
  world.RegisterScene("B", [](World& w) { w.Create("Other"); });
  world.LoadSceneNow("A");
  world.LoadSceneNow("B");
  EXPECT_EQ(disables, 2);
  EXPECT_EQ(world.FindAny("Runner"), nullptr);
  EXPECT_NE(world.Find("Other"), nullptr);
}

TEST(BatchDestroy, DestroysQueuedInOneFrameAreOneBatch) {
  World world;
  int disables = 0;
  SceneObject* a = world.Create("A");
  SceneObject* b = world.Create("B");
  a->AddComponent<TouchesOtherOnDisable>()->disables = &disables;
  auto* cb = b->AddComponent<TouchesOtherOnDisable>();
  cb->disables = &disables;
  cb->other = a;
  world.Destroy(a);
  world.Destroy(b);
  world.Frame(1 / 60.0f);
  EXPECT_EQ(disables, 2);
  EXPECT_TRUE(world.objects().empty());
}

}  // namespace
}  // namespace lapswap
