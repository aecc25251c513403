// Finding objects by name and path, Instantiate copies, and scene loads.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics2d.h"
#include "engine/world.h"
#include "recorder.h"

namespace lapswap::test {
namespace {

// Builds a fresh tree for each fixture test, GameDisplay over GUI over Statistics and an inactive
// Hidden, and checks lookups, copies, active state and the structure version on it. Recorder
// components append "name.Callback" entries to a Log, so callback order is checked by comparing
// whole lists, often after a clear that drops the setup's entries. Destroy and LoadScene are
// followed by a world.Frame before their results are checked. The SceneLoad tests make worlds of
// their own.
class Objects : public ::testing::Test {
 protected:
  void SetUp() override {
    display = world.Create("GameDisplay");
    gui = world.Create("GUI", display);
    stats = world.Create("Statistics", gui);
    hidden = world.Create("Hidden", gui);
    hidden->SetActive(false);
  }

  World world;
  SceneObject* display = nullptr;
  SceneObject* gui = nullptr;
  SceneObject* stats = nullptr;
  SceneObject* hidden = nullptr;
};

TEST_F(Objects, FindByNameOrPath) {
  struct Case {
    const char* query;
    SceneObject* find;
    SceneObject* findAny;
  };
  // Find and FindAny differ only in the two rows that reach Hidden, since only FindAny returns
  // inactive objects. A leading slash is accepted, but a path that starts below a root finds
  // nothing in either.
  const Case cases[] = {
      {"Statistics", stats, stats},
      {"GameDisplay/GUI/Statistics", stats, stats},
      {"/GameDisplay/GUI", gui, gui},
      {"Hidden", nullptr, hidden},
      {"GameDisplay/GUI/Hidden", nullptr, hidden},
      {"GUI/Statistics", nullptr, nullptr},  // paths start at a root
      {"GameDisplay/Nope", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(world.Find(c.query), c.find) << c.query;
    EXPECT_EQ(world.FindAny(c.query), c.findAny) << c.query;
  }
  EXPECT_EQ(display->FindChild("GUI/Statistics"), stats);
  EXPECT_EQ(gui->FindChild("Hidden"), hidden) << "FindChild sees inactive children";
}

// A final class is found by its tag and a base class through its
// subclasses, in the order they were added.
TEST_F(Objects, ComponentsAreFoundByClassFinalOrNot) {
  Log log;
  stats->AddComponent<Recorder>(&log, "first");
  auto* circle = stats->AddComponent<CircleCollider2D>();
  // The bodies and colliders are interleaved, so each query has to skip the other kind and still
  // keep the order of adding.
  auto* body = stats->AddComponent<Rigidbody2D>();
  auto* box = stats->AddComponent<BoxCollider2D>();
  auto* second = stats->AddComponent<Rigidbody2D>();
  EXPECT_EQ(stats->GetComponent<Rigidbody2D>(), body);
  EXPECT_EQ(stats->GetComponents<Rigidbody2D>(), (std::vector<Rigidbody2D*>{body, second}));
  EXPECT_EQ(stats->GetComponent<Collider2D>(), circle);
  EXPECT_EQ(stats->GetComponents<Collider2D>(), (std::vector<Collider2D*>{circle, box}));
  EXPECT_EQ(gui->GetComponent<Rigidbody2D>(), nullptr);
}

TEST_F(Objects, ComponentInParentIsTheNearestAtOrAboveTheObject) {
  Log log;
  Recorder* top = display->AddComponent<Recorder>(&log, "top");
  Recorder* own = stats->AddComponent<Recorder>(&log, "own");
  EXPECT_EQ(stats->GetComponentInParent<Recorder>(), own);
  EXPECT_EQ(gui->GetComponentInParent<Recorder>(), top);
  // Neither hidden nor its parent gui has a Recorder, so the search climbs two levels to display.
  EXPECT_EQ(hidden->GetComponentInParent<Recorder>(), top);  // active or not
  EXPECT_EQ(world.Create("Alone")->GetComponentInParent<Recorder>(), nullptr);
}

TEST_F(Objects, FindSkipsAnInactiveNameAndReturnsTheActiveOne) {
  // The fixture's inactive Hidden is older than this active one, so the two lookups must give
  // different objects.
  SceneObject* second = world.Create("Hidden");
  EXPECT_EQ(world.Find("Hidden"), second);
  EXPECT_EQ(world.FindAny("Hidden"), hidden) << "the first in creation order";
}

TEST_F(Objects, InstantiateCopiesTheTreeWithItsSettingsAndClonedComponents) {
  Log log;
  display->tag = "Player";
  display->layer = 3;
  display->transform().localPosition = {1, 2, 3};
  display->transform().localScale = {2, 2, 2};
  Recorder* original = stats->AddComponent<Recorder>(&log, "Stats");
  original->SetEnabled(false);
  // Drops what adding and disabling the original logged, leaving only the copy's entries to
  // compare.
  log.clear();

  SceneObject* copy = world.Instantiate(*display);
  EXPECT_EQ(copy->name(), "GameDisplay(Clone)");
  EXPECT_EQ(copy->tag, "Player");
  EXPECT_EQ(copy->layer, 3);
  EXPECT_EQ(copy->transform().localPosition, (Vec3{1, 2, 3}));
  EXPECT_EQ(copy->transform().localScale, (Vec3{2, 2, 2}));
  // Only the copied root gets the "(Clone)" suffix; its children keep their names, so the same
  // relative path works in the copy.
  SceneObject* copiedStats = copy->FindChild("GUI/Statistics");
  ASSERT_NE(copiedStats, nullptr);
  ASSERT_NE(copy->FindChild("GUI/Hidden"), nullptr);
  EXPECT_FALSE(copy->FindChild("GUI/Hidden")->activeSelf());
  Recorder* clone = copiedStats->GetComponent<Recorder>();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, original);
  EXPECT_FALSE(clone->enabled()) << "configuration is copied";
  EXPECT_EQ(log, (Log{"Stats.Awake"})) << "the clone runs its own creation callbacks";
  // The clone logs under the same label "Stats" as the original, so a callback from the original
  // would show up as an extra entry. OnEnable comes with this call, Start and Update with the
  // frame.
  clone->SetEnabled(true);
  world.Frame(0.01f);
  EXPECT_EQ(log, (Log{"Stats.Awake", "Stats.OnEnable", "Stats.Start", "Stats.Update"}))
      << "the original, still disabled, stays quiet";
  EXPECT_EQ(world.Find("GameDisplay"), display);
}

TEST_F(Objects, InstantiateUnderAParentAndOfAnInactiveTemplate) {
  Log log;
  SceneObject* pool = world.Create("Pool");
  hidden->AddComponent<Recorder>(&log, "Template");
  SceneObject* copy = world.Instantiate(*hidden, pool);
  EXPECT_EQ(copy->parent(), pool);
  EXPECT_TRUE(log.empty()) << "an inactive copy waits for its activation";
  // Activation alone brings Awake and then OnEnable; no frame has run, so there is no Start in the
  // list.
  copy->SetActive(true);
  EXPECT_EQ(log, (Log{"Template.Awake", "Template.OnEnable"}));
}

TEST_F(Objects, ActiveInHierarchyFollowsEveryAncestorThroughActivationMovesAndCopies) {
  SceneObject* leaf = world.Create("Leaf", stats);
  SceneObject* hiddenChild = world.Create("HiddenChild", hidden);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_FALSE(hiddenChild->activeInHierarchy()) << "made under an inactive parent";

  display->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy()) << "a grandparent went inactive";
  display->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_FALSE(hiddenChild->activeInHierarchy()) << "its own parent is still inactive";

  // The move alone must refresh the cached or computed state: leaf itself stays switched on, yet
  // counts as inactive under hidden.
  leaf->SetParent(hidden);
  EXPECT_FALSE(leaf->activeInHierarchy()) << "moved under an inactive parent";
  hidden->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_TRUE(hiddenChild->activeInHierarchy());
  hidden->SetActive(false);
  leaf->SetParent(nullptr);
  EXPECT_TRUE(leaf->activeInHierarchy()) << "a root is as active as itself";

  // leaf has moved out, so hidden has just hiddenChild left to copy, hence the single child below.
  // The copy sits under stats, so switching gui off later reaches that child through three
  // ancestors.
  SceneObject* copy = world.Instantiate(*hidden, stats);
  EXPECT_FALSE(copy->activeInHierarchy()) << "the copy of an inactive template is inactive";
  ASSERT_EQ(copy->children().size(), 1u);
  EXPECT_FALSE(copy->children()[0]->activeInHierarchy());
  copy->SetActive(true);
  EXPECT_TRUE(copy->children()[0]->activeInHierarchy());
  gui->SetActive(false);
  EXPECT_FALSE(copy->children()[0]->activeInHierarchy());
}

TEST_F(Objects, StructureVersionChangesWithEveryCreationAndDestruction) {
  uint64_t seen = world.structureVersion();
  // Each call also stores the version it saw, so the next one reports only what happened since.
  auto changed = [&] {
    bool differs = world.structureVersion() != seen;
    seen = world.structureVersion();
    return differs;
  };
  world.Frame(0.016f);
  EXPECT_FALSE(changed()) << "a frame that creates and destroys nothing";
  stats->SetActive(false);
  EXPECT_FALSE(changed()) << "activation is not structure";
  world.Create("More", gui);
  EXPECT_TRUE(changed());
  Log log;
  auto* recorder = stats->AddComponent<Recorder>(&log, "stats");
  EXPECT_TRUE(changed());
  world.Destroy(recorder);
  // The version is read only after the frame, so the test leaves open whether Destroy or the frame
  // changes it.
  world.Frame(0.016f);
  EXPECT_TRUE(changed());
  world.Destroy(hidden);
  world.Frame(0.016f);
  EXPECT_TRUE(changed());
}

TEST(SceneLoad, DestroysTheOldSceneAndKeepsObjectsMarkedToSurvive) {
  World world;
  Log log;
  world.RegisterScene("Home", [&](World& w) { w.Create("Menu")->AddComponent<Recorder>(&log, "Menu"); });
  SceneObject* music = world.Create("Music");
  music->DontDestroyOnLoad();
  music->AddComponent<Recorder>(&log, "Music");
  world.Create("Gate")->AddComponent<Recorder>(&log, "Gate");
  // Lets both recorders get past their Start, so that the frame checked below logs only Update for
  // them before the load.
  world.Frame(0.01f);
  log.clear();

  world.LoadScene("Home");
  EXPECT_NE(world.Find("Gate"), nullptr) << "the load waits for the end of the frame";
  world.Frame(0.01f);
  // The old scene still gets its Update, then Gate is torn down, and only then is Menu built.
  // Music has no OnDisable or OnDestroy because it survives, and Menu no Start or Update because
  // it is made after the frame's updates.
  EXPECT_EQ(log,
            (Log{"Music.Update", "Gate.Update", "Gate.OnDisable", "Gate.OnDestroy", "Menu.Awake", "Menu.OnEnable"}));
  EXPECT_EQ(world.activeSceneName(), "Home");
  EXPECT_EQ(world.Find("Gate"), nullptr);
  EXPECT_EQ(world.Find("Music"), music);
  EXPECT_NE(world.Find("Menu"), nullptr);
}

TEST(SceneLoad, UnknownSceneKeepsTheCurrentOne) {
  World world;
  SceneObject* kept = world.Create("Kept");
  // LoadSceneNow does not wait for a frame, so the checks can follow at once. The active name
  // stays empty because no scene was loaded before.
  world.LoadSceneNow("Missing");
  EXPECT_EQ(world.Find("Kept"), kept);
  EXPECT_EQ(world.activeSceneName(), "");
}

}  // namespace
}  // namespace lapswap::test
