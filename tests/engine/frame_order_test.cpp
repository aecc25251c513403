// The order of one World::Frame, and the fixed-step catch-up with its cap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics2d.h"
#include "engine/world.h"
#include "recorder.h"

namespace lapswap::test {
namespace {

// One frame exercising every stage: a first Start, two fixed steps (the second
// object is moved into contact by the first FixedUpdate, so its contact is
// reported between the two steps), input, Updates, a due delayed call, a posted task,
// an end-of-frame action, a destruction and a scene load.
TEST(FrameOrder, OneFrameRunsEveryStageInTheDocumentedOrder) {
  World world;
  Log log;
  world.RegisterScene("Next", [&](World& w) {
    log.push_back("scene.Build");
    w.Create("Fresh")->AddComponent<Recorder>(&log, "Fresh");
  });

  SceneObject* runner = world.Create("Runner");
  runner->DontDestroyOnLoad();
  runner->AddComponent<Rigidbody2D>();
  runner->AddComponent<CircleCollider2D>();
  Recorder* r = runner->AddComponent<Recorder>(&log, "Runner");
  r->recordFixedUpdate = true;
  r->recordOnInput = true;
  SceneObject* wall = world.Create("Wall");
  wall->transform().localPosition = {10, 0, 0};
  wall->AddComponent<BoxCollider2D>();
  SceneObject* victim = world.Create("Victim");
  victim->DontDestroyOnLoad();
  Recorder* v = victim->AddComponent<Recorder>(&log, "Victim");
  v->recordFixedUpdate = true;
  v->recordOnInput = true;

  int fixedSteps = 0;
  r->onEvent = [&](Recorder& self, const std::string& what) {
    if (what == "FixedUpdate" && ++fixedSteps == 1) wall->transform().localPosition = {0.5f, 0, 0};
    if (what == "Update" && world.time.frameCount == 0) {
      self.AtEndOfFrame([&] { log.push_back("Runner.EndOfFrame"); });
      world.Destroy(victim);
      world.LoadScene("Next");
    }
  };
  r->Invoke("Ping", 0.03f);
  world.Post([&] { log.push_back("posted"); });
  log.clear();

  world.Frame(0.04f);
  EXPECT_EQ(log, (Log{"Runner.Start", "Victim.Start",                     // pending Starts
                      "Runner.FixedUpdate", "Victim.FixedUpdate",         // fixed step 1
                      "Runner.Collision(Wall)",                           //   its physics step
                      "Runner.FixedUpdate", "Victim.FixedUpdate",         // fixed step 2
                      "Runner.OnInput", "Victim.OnInput",                 // input
                      "Runner.Update", "Victim.Update",                   // Updates
                      "Runner.Ping",                                      // due delayed call
                      "posted",                                           // posted task
                      "Runner.EndOfFrame",                                // end-of-frame action
                      "Victim.OnDisable", "Victim.OnDestroy",             // destruction
                      "scene.Build", "Fresh.Awake", "Fresh.OnEnable"}));  // scene load
  EXPECT_EQ(world.activeSceneName(), "Next");
  EXPECT_EQ(world.Find("Wall"), nullptr) << "the old scene is gone";
  EXPECT_EQ(world.Find("Runner"), runner) << "it survives the load";
  EXPECT_EQ(world.time.frameCount, 1);
}

TEST(FrameOrder, TheFrameObserverAndInputFilterMayReplaceOrClearThemselvesWhileTheyRun) {
  World world;
  Log log;
  // Each holds state of its own that a replacement would free under a running call.
  auto first = std::make_shared<std::string>("first");
  world.frameObserver = [&world, &log, first](float) {
    world.frameObserver = [&world, &log, second = std::make_shared<std::string>("second")](float) {
      world.frameObserver = nullptr;
      log.push_back(*second);
    };
    log.push_back(*first);
  };
  first.reset();
  world.inputFilter = [&world, &log, name = std::make_shared<std::string>("filter")](Input& input) {
    world.inputFilter = nullptr;
    input.backKeyUp = false;
    log.push_back(*name);
  };
  world.input.backKeyUp = true;
  for (int f = 0; f < 3; ++f) world.Frame(1 / 60.0f);
  EXPECT_EQ(log, (Log{"first", "filter", "second"}));
  EXPECT_FALSE(world.frameObserver);
  EXPECT_FALSE(world.inputFilter);
  EXPECT_FALSE(world.input.backKeyUp) << "the filter consumed the key";
}

TEST(FrameOrder, UpdatesRunInCreationOrderAndComponentsAddedDuringUpdateStartNextFrame) {
  World world;
  Log log;
  Recorder* first = world.Create("First")->AddComponent<Recorder>(&log, "First");
  world.Create("Second")->AddComponent<Recorder>(&log, "Second");
  first->onEvent = [&](Recorder& self, const std::string& what) {
    if (what == "Update" && world.time.frameCount == 1) self.gameObject().AddComponent<Recorder>(&log, "Added");
  };
  world.Frame(0.01f);
  log.clear();
  world.Frame(0.01f);
  EXPECT_EQ(log, (Log{"First.Update", "Added.Awake", "Added.OnEnable", "Second.Update"}));
  log.clear();
  world.Frame(0.01f);
  EXPECT_EQ(log, (Log{"Added.Start", "First.Update", "Second.Update", "Added.Update"}));
}

// A scene loaded from a fixed step frees components in the middle of a frame;
// the passes after it, and the frames after the list closes up, still visit
// exactly the live ones in creation order.
TEST(FrameOrder, PassesAfterASceneLoadedInAFixedStepVisitTheLiveComponentsInOrder) {
  World world;
  Log log;
  world.RegisterScene("Next", [&](World& w) { w.Create("Fresh")->AddComponent<Recorder>(&log, "Fresh"); });
  SceneObject* keeper = world.Create("Keeper");
  keeper->DontDestroyOnLoad();
  Recorder* loader = keeper->AddComponent<Recorder>(&log, "Keeper");
  loader->recordFixedUpdate = true;
  loader->onEvent = [&](Recorder&, const std::string& what) {
    if (what == "FixedUpdate" && world.activeSceneName() != "Next") world.LoadSceneNow("Next");
  };
  world.Create("Gone")->AddComponent<Recorder>(&log, "Gone");
  SceneObject* late = world.Create("Late");
  late->DontDestroyOnLoad();
  late->AddComponent<Recorder>(&log, "Late");
  world.Frame(0.005f);
  log.clear();
  world.Frame(0.03f);  // the first fixed step
  EXPECT_EQ(log, (Log{"Keeper.FixedUpdate", "Gone.OnDisable", "Gone.OnDestroy", "Fresh.Awake", "Fresh.OnEnable",
                      "Keeper.Update", "Late.Update"}));
  log.clear();
  world.Frame(0.001f);
  EXPECT_EQ(log, (Log{"Fresh.Start", "Keeper.Update", "Late.Update", "Fresh.Update"}));
}

/// Counts its Updates: a class of its own, and one derived from it that adds a
/// fixed step, which the world must call although the base has none.
class Counting : public ComponentOf<Counting> {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
class CountingWithFixedSteps : public Counting {
 public:
  int fixedUpdates = 0;
  void FixedUpdate() override { ++fixedUpdates; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CountingWithFixedSteps>(*this); }
};

TEST(FrameOrder, EveryStepAClassOverridesIsCalledAlsoInADerivedClass) {
  World world;
  auto* plain = world.Create("Plain")->AddComponent<Counting>();
  auto* derived = world.Create("Derived")->AddComponent<CountingWithFixedSteps>();
  for (int i = 0; i < 3; ++i) world.Frame(0.02f);
  EXPECT_EQ(plain->updates, 3);
  EXPECT_EQ(derived->updates, 3);
  EXPECT_EQ(derived->fixedUpdates, 3);
}

// Fixed steps per frame for a sequence of frame times: the accumulator keeps
// the remainder, the cap drops the backlog beyond 8 steps, timeScale scales.
struct CatchUpCase {
  const char* name;
  std::vector<float> frames;
  std::vector<int> steps;
  float timeScale = 1;
};

class FixedStepCatchUp : public ::testing::TestWithParam<CatchUpCase> {};

TEST_P(FixedStepCatchUp, StepsPerFrame) {
  const CatchUpCase& c = GetParam();
  World world;
  world.time.timeScale = c.timeScale;
  int steps = 0;
  float deltaInFixed = 0;
  Log log;
  Recorder* r = world.Create("O")->AddComponent<Recorder>(&log, "O");
  r->recordFixedUpdate = true;
  r->onEvent = [&](Recorder&, const std::string& what) {
    if (what != "FixedUpdate") return;
    ++steps;
    deltaInFixed = world.time.deltaTime;
  };
  world.Frame(0);  // runs Start, so FixedUpdate is heard from the first measured frame
  std::vector<int> perFrame;
  for (float dt : c.frames) {
    steps = 0;
    world.Frame(dt);
    perFrame.push_back(steps);
  }
  EXPECT_EQ(perFrame, c.steps);
  if (deltaInFixed != 0) {
    EXPECT_EQ(deltaInFixed, world.time.fixedDeltaTime) << "deltaTime inside FixedUpdate";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepCatchUp,
    ::testing::Values(CatchUpCase{"OneStepPerFixedFrame", {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
                      CatchUpCase{"RemainderIsCarried", {0.05f, 0.01f}, {2, 1}},
                      CatchUpCase{"ShortFramesAddUp", {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
                      CatchUpCase{"LongStallIsCappedAndItsBacklogDropped", {1.0f, 0.01f, 0.02f}, {8, 0, 1}},
                      CatchUpCase{"TimeScaleScalesTheAccumulator", {0.02f, 0.02f}, {0, 1}, 0.5f},
                      CatchUpCase{"PausedTimeRunsNoStep", {0.1f}, {0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lapswap::test
