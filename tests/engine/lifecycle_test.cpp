// Callback order on creation, activation, deactivation and destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/world.h"
#include "recorder.h"

namespace lapswap::test {
namespace {

using ::testing::ElementsAre;

// Checks the exact order of component callbacks by comparing whole logs. Recorders added through
// Add write to the shared log, a test changes the world or steps a frame, and Take hands over what
// was written since the last Take. Changes of activation are heard at once, whereas Start, Update
// and destruction need a frame, so most tests alternate an action, a frame and a Take. A Take
// whose result is dropped discards the lines of the set-up.
class Lifecycle : public ::testing::Test {
 protected:
  Recorder* Add(SceneObject* o, const std::string& label) { return o->AddComponent<Recorder>(&log, label); }
  // Swapping empties the log in place, so the recorders' pointers to it stay good.
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }

  World world;
  Log log;
};

TEST_F(Lifecycle, CreationRunsAwakeAndOnEnableAtOnceAndStartOnceBeforeTheFirstUpdate) {
  Add(world.Create("A"), "A");
  EXPECT_EQ(Take(), (Log{"A.Awake", "A.OnEnable"}));
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (Log{"A.Start", "A.Update"}));
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (Log{"A.Update"}));
}

TEST_F(Lifecycle, AComponentMadeBeforeItsObjectIsAttachedAsAddComponentWouldMakeIt) {
  auto made = std::make_unique<Recorder>(&log, "M");
  // Taken before the move, since the unique_ptr is empty afterwards; it shows that the object
  // holds the very same component and not a copy.
  Recorder* raw = made.get();
  EXPECT_TRUE(Take().empty());  // no callbacks without an object
  SceneObject* o = world.Create("M");
  EXPECT_EQ(o->AttachComponent(std::move(made)), raw);
  EXPECT_EQ(o->GetComponent<Recorder>(), raw);
  EXPECT_EQ(Take(), (Log{"M.Awake", "M.OnEnable"}));
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (Log{"M.Start", "M.Update"}));
}

TEST_F(Lifecycle, AwakeOfAnInactiveObjectWaitsForItsFirstActivation) {
  SceneObject* parent = world.Create("P");
  // The child's own flag stays on; it is inactive only through its parent, and that alone holds
  // back Awake.
  parent->SetActive(false);
  SceneObject* child = world.Create("C", parent);
  Add(child, "C");
  world.Frame(0.01f);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Log{"C.Awake", "C.OnEnable"}));
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (Log{"C.Start", "C.Update"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesOnActivationButIsNotEnabledOrStarted) {
  SceneObject* o = world.Create("O");
  o->SetActive(false);
  Recorder* r = Add(o, "R");
  // Switched off before its first activation: Awake still comes with the activation, while
  // OnEnable waits for SetEnabled(true) and Start for the frame after that.
  r->SetEnabled(false);
  o->SetActive(true);
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (Log{"R.Awake"}));
  r->SetEnabled(true);
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (Log{"R.OnEnable", "R.Start", "R.Update"}));
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeParentsFirstAndReactivationOnlyReEnables) {
  SceneObject* parent = world.Create("P");
  Add(parent, "P");
  Add(world.Create("C", parent), "C");
  world.Frame(0.01f);
  Take();
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Log{"P.OnDisable", "C.OnDisable"}));
  world.Frame(0.01f);
  EXPECT_TRUE(log.empty()) << "no Update while inactive";
  parent->SetActive(true);
  world.Frame(0.01f);
  // There is no second Start: a component that has started keeps that state through deactivation.
  EXPECT_EQ(Take(), (Log{"P.OnEnable", "C.OnEnable", "P.Update", "C.Update"}));
}

TEST_F(Lifecycle, ChildThatIsInactiveItselfStaysQuietWhenItsParentToggles) {
  SceneObject* parent = world.Create("P");
  SceneObject* child = world.Create("C", parent);
  Add(child, "C");
  // The child is off by its own flag before the parent toggles, so neither toggle changes whether
  // it is active and it hears nothing.
  child->SetActive(false);
  Take();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameThenDisablesAndDestroysEachComponentParentsFirst) {
  SceneObject* parent = world.Create("P");
  Add(parent, "P");
  SceneObject* child = world.Create("C", parent);
  Add(child, "C");
  world.Frame(0.01f);
  Take();
  world.Destroy(parent);
  EXPECT_TRUE(log.empty());
  // Until the frame ends, a destroyed object can still be found by path, and its components get
  // one more Update.
  EXPECT_EQ(world.Find("P/C"), child);
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (Log{"P.Update", "C.Update", "P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
  EXPECT_EQ(world.FindAny("P"), nullptr);
  EXPECT_EQ(world.FindAny("C"), nullptr);
}

TEST_F(Lifecycle, DestroyingAnInactiveObjectSkipsOnDisableAndANeverAwokenOneHearsNothing) {
  SceneObject* awoken = world.Create("Awoken");
  Add(awoken, "Awoken");
  awoken->SetActive(false);
  SceneObject* dormant = world.Create("Dormant");
  // Deactivated before its recorder is added, so that recorder never awakes. The other object is
  // deactivated after Add and has already had its OnDisable, which leaves only OnDestroy for it.
  dormant->SetActive(false);
  Add(dormant, "Dormant");
  Take();
  world.Destroy(awoken);
  world.Destroy(dormant);
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (Log{"Awoken.OnDestroy"}));
}

TEST_F(Lifecycle, ParentAndChildBothDestroyedInOneFrameAreEachDestroyedOnce) {
  SceneObject* parent = world.Create("P");
  Add(parent, "P");
  SceneObject* child = world.Create("C", parent);
  Add(child, "C");
  Take();
  world.Destroy(parent);
  // The child is now due twice, by its own request and through its parent, but its callbacks come
  // once and after the parent's.
  world.Destroy(child);
  world.Frame(0.01f);
  // No frame has run yet, so both Starts fall in this frame: a pending destruction doesn't stop a
  // component from starting and updating first.
  EXPECT_EQ(Take(), (Log{"P.Start", "C.Start", "P.Update", "C.Update", "P.OnDisable", "P.OnDestroy", "C.OnDisable",
                         "C.OnDestroy"}));
  EXPECT_TRUE(world.objects().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesItsObjectAndSiblings) {
  SceneObject* o = world.Create("O");
  Recorder* gone = Add(o, "Gone");
  Add(o, "Kept");
  world.Frame(0.01f);
  Take();
  world.Destroy(gone);
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (Log{"Gone.Update", "Kept.Update", "Gone.OnDisable", "Gone.OnDestroy"}));
  ASSERT_EQ(o->GetComponents<Recorder>().size(), 1u);
  EXPECT_EQ(o->GetComponent<Recorder>()->label(), "Kept");
}

TEST_F(Lifecycle, BuildScopeHoldsCreationCallbacksUntilTheWholeTreeExists) {
  // Declared outside the block, because the handler writes to it when the scope closes.
  std::vector<bool> childSeenFromAwake;
  {
    World::BuildScope scope(world);
    SceneObject* parent = world.Create("P");
    Recorder* p = Add(parent, "P");
    // Setting the handler after Add works only because the scope holds Awake back; otherwise Awake
    // would already have run and gone unseen.
    p->onEvent = [&](Recorder& self, const std::string& what) {
      if (what == "Awake") childSeenFromAwake.push_back(self.gameObject().FindChild("C") != nullptr);
    };
    Add(world.Create("C", parent), "C");
    SceneObject* hidden = world.Create("H");
    Add(hidden, "H");
    // Switched off before the scope closes, so it counts as never activated and gets neither Awake
    // nor OnEnable.
    hidden->SetActive(false);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(Take(), (Log{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
  EXPECT_THAT(childSeenFromAwake, ElementsAre(true));
}

TEST_F(Lifecycle, ObjectsMadeBeforeABuildScopeKeepTheirCallbacksInsideIt) {
  SceneObject* old = world.Create("Old");
  Add(old, "Old");
  Take();
  {
    World::BuildScope scope(world);
    old->SetActive(false);
    EXPECT_EQ(Take(), (Log{"Old.OnDisable"}));
    Add(world.Create("New"), "New");
    old->SetActive(true);
    EXPECT_EQ(Take(), (Log{"Old.OnEnable"}));
    // What counts is when the object was made, not the component: a component added to the older
    // object gets its callbacks at once, even inside the scope.
    Add(old, "Late");
    EXPECT_EQ(Take(), (Log{"Late.Awake", "Late.OnEnable"}));
  }
  EXPECT_EQ(Take(), (Log{"New.Awake", "New.OnEnable"}));
}

TEST_F(Lifecycle, ApplicationPauseReachesLiveComponentsAndQuitEveryAwokenOne) {
  Add(world.Create("Live"), "Live");
  SceneObject* off = world.Create("Off");
  Add(off, "Off");
  // Comes after Add, so this recorder has awoken. It misses pause and resume while inactive but
  // still hears the quit.
  off->SetActive(false);
  Take();
  world.ApplicationPause(true);
  world.ApplicationPause(false);
  world.ApplicationQuit();
  EXPECT_EQ(Take(), (Log{"Live.Pause", "Live.Resume", "Live.Quit", "Off.Quit"}));
}

TEST_F(Lifecycle, ASceneCountsAsStartedOnlyOnceTheNextFramesStartsHaveRun) {
  world.RegisterScene("Next", [this](World& w) { Add(w.Create("Fresh"), "Fresh"); });
  // A world that has loaded no scene already counts as started.
  EXPECT_TRUE(world.sceneStarted());
  world.LoadSceneNow("Next");
  EXPECT_FALSE(world.sceneStarted()) << "built, but nothing of it has started";
  world.Frame(0.01f);
  EXPECT_TRUE(world.sceneStarted());
  // The load waits for the end of the next frame, after that frame's Starts have run, so the new
  // scene needs one more frame to count as started.
  world.LoadScene("Next");
  world.Frame(0.01f);
  EXPECT_FALSE(world.sceneStarted()) << "loaded at the end of the frame";
  // Drops the lines of the first scene's object, so that the last check sees only the newly built
  // one.
  Take();
  world.Frame(0.01f);
  EXPECT_TRUE(world.sceneStarted());
  EXPECT_EQ(Take(), (Log{"Fresh.Start", "Fresh.Update"}));
}

}  // namespace
}  // namespace lapswap::test
