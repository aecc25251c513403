// The object pool: handing out free copies in order, growing, rebuilding and
// switching every copy off; and, in the running game, never taking an object
// that took the place of a destroyed copy for its own.
#include "util/object_pooler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "core/game_consts.h"
#include "engine/file_writer.h"
#include "engine/world.h"
#include "scenes/loader_scene.h"

namespace lapswap {
namespace {

// Exercises ObjectPooler, which fills itself with inactive copies of a template under its host and
// hands out the first copy whose own active flag is off. Taking a copy does not mark it: the
// caller activates it, and switching it off gives it back. The first fixture uses a bare World,
// the second the real scenes up to Home. Destroyed objects go at the end of a frame, so tests that
// destroy something run a frame before they look.
class PoolerTest : public ::testing::Test {
 protected:
  PoolerTest() { bullet = world.Create("Bullet"); }
  /// A pooler on a new `host`, created (and so filled) with these settings.
  ObjectPooler& MakePool(int32_t amount, bool grow) {
    // Holds back the component's creation until the scope ends on return. Without it the pool
    // would be created inside AddComponent, before the template and amount below are set.
    World::BuildScope scope(world);
    host = world.Create("Pool");
    ObjectPooler* p = host->AddComponent<ObjectPooler>();
    p->pooledObject = bullet;
    p->pooledAmount = amount;
    p->willGrow = grow;
    return *p;
  }
  /// The pool's copies, nullptr for one destroyed since.
  static std::vector<SceneObject*> Copies(const ObjectPooler& pool) {
    std::vector<SceneObject*> out;
    // The handles are resolved here, at the time of the call; a list kept by a test does not
    // follow later growth or destruction.
    for (const Handle<SceneObject>& copy : *pool.pooledObjects) out.push_back(copy.Get());
    return out;
  }
  // Counts the host's children in the world, not the pool's own list, so it also finds copies that
  // the pool has dropped but that still exist.
  size_t LiveCopies() const {
    size_t n = 0;
    for (SceneObject* o : world.objects()) n += o->parent() == host;
    return n;
  }

  World world;
  SceneObject* bullet;
  SceneObject* host = nullptr;
};

TEST_F(PoolerTest, CreationFillsThePoolWithInactiveChildren) {
  ObjectPooler& pool = MakePool(10, true);
  ASSERT_EQ(pool.pooledObjects->size(), 10u);
  for (SceneObject* copy : Copies(pool)) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), host);
    EXPECT_EQ(copy->name(), "Bullet(Clone)");
  }
  EXPECT_EQ(pool.maxCount, 10);
}

TEST_F(PoolerTest, ElevenRequestsGiveTheTenCopiesInOrderThenANewOne) {
  ObjectPooler& pool = MakePool(10, true);
  // Taken before the pool grows, so it holds just the ten original copies and can show that the
  // eleventh is none of them.
  const std::vector<SceneObject*> copies = Copies(pool);
  for (size_t i = 0; i < 10; ++i) {
    SceneObject* got = pool.GetPooledObject();
    ASSERT_EQ(got, copies[i]) << i;
    // Activating the copy is what moves the next request on to the following one.
    got->SetActive(true);
  }
  SceneObject* eleventh = pool.GetPooledObject();
  ASSERT_NE(eleventh, nullptr);
  EXPECT_EQ(std::count(copies.begin(), copies.end(), eleventh), 0);
  EXPECT_TRUE(eleventh->activeSelf()) << "as the template was";
  EXPECT_EQ(eleventh->parent(), host);
  EXPECT_EQ(pool.pooledObjects->size(), 11u);
  EXPECT_EQ(pool.maxCount, 11);
}

TEST_F(PoolerTest, RequestsWithoutActivatingReturnTheSameCopy) {
  ObjectPooler& pool = MakePool(10, true);
  EXPECT_EQ(pool.GetPooledObject(), pool.GetPooledObject());
  EXPECT_FALSE(pool.GetPooledObject()->activeSelf()) << "the caller activates it";
}

TEST_F(PoolerTest, ReturnedCopyIsHandedOutAgain) {
  ObjectPooler& pool = MakePool(3, true);
  SceneObject* first = pool.GetPooledObject();
  first->SetActive(true);
  SceneObject* second = pool.GetPooledObject();
  second->SetActive(true);
  first->SetActive(false);
  // The third copy is free as well, so this shows that the search starts from the front again.
  EXPECT_EQ(pool.GetPooledObject(), first);
}

TEST_F(PoolerTest, ExhaustedPoolThatMayNotGrowGivesNothing) {
  ObjectPooler& pool = MakePool(2, false);
  for (int i = 0; i < 2; ++i) pool.GetPooledObject()->SetActive(true);
  EXPECT_EQ(pool.GetPooledObject(), nullptr);
  EXPECT_EQ(pool.pooledObjects->size(), 2u);
}

TEST_F(PoolerTest, FreeIsJudgedByTheCopysOwnFlag) {
  ObjectPooler& pool = MakePool(2, false);
  host->SetActive(false);  // every copy inactive in the hierarchy, none by its own flag
  // Sets each copy's own flag while the host keeps it inactive in the hierarchy. A pool that
  // judged by the hierarchy would hand one out here.
  for (SceneObject* copy : Copies(pool)) copy->SetActive(true);
  EXPECT_EQ(pool.GetPooledObject(), nullptr);
}

TEST_F(PoolerTest, InitPoolRebuildsFromTheNewTemplateAndKeepsTheLargestCount) {
  ObjectPooler& pool = MakePool(10, true);
  SceneObject* spark = world.Create("Spark");
  pool.InitPool(spark, 3);
  world.Frame(0.02f);  // destruction happens at the end of the frame
  ASSERT_EQ(pool.pooledObjects->size(), 3u);
  for (SceneObject* copy : Copies(pool)) {
    EXPECT_EQ(copy->name(), "Spark(Clone)");
    EXPECT_FALSE(copy->activeSelf());
  }
  // Three, not thirteen: the ten old copies are really gone, not just missing from the list.
  EXPECT_EQ(LiveCopies(), 3u);
  // maxCount is a high mark: the larger of 10 and 3 stays.
  EXPECT_EQ(pool.maxCount, 10);
}

TEST_F(PoolerTest, DisableAllSwitchesOffOnlyWhatIsOn) {
  ObjectPooler& pool = MakePool(4, true);
  // The first call finds nothing switched on and must leave it so; the second meets three active
  // copies and one inactive.
  pool.DisableAll();
  for (SceneObject* copy : Copies(pool)) EXPECT_FALSE(copy->activeSelf());

  for (int i = 0; i < 3; ++i) pool.GetPooledObject()->SetActive(true);
  pool.DisableAll();
  for (SceneObject* copy : Copies(pool)) EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(pool.pooledObjects->size(), 4u);
}

TEST_F(PoolerTest, CopyDestroyedElsewhereIsSkipped) {
  ObjectPooler& pool = MakePool(3, false);
  // Fetched before the destruction, to compare with what the pool hands out once its first handle
  // is empty.
  SceneObject* second = Copies(pool)[1];
  world.Destroy(Copies(pool)[0]);
  world.Frame(0.02f);
  EXPECT_EQ(pool.GetPooledObject(), second);
  // Both calls walk a list whose first handle no longer leads to an object, and must pass over it.
  pool.DisableAll();
  pool.ClearPool();
  world.Frame(0.02f);
  EXPECT_EQ(LiveCopies(), 0u);
  EXPECT_TRUE(pool.pooledObjects->empty());
}

TEST_F(PoolerTest, PoolWithoutATemplateHandsOutNothing) {
  host = world.Create("Pool");
  // There is no BuildScope here, so the pool is created at once, while it has no template: its
  // list exists but is empty.
  ObjectPooler* pool = host->AddComponent<ObjectPooler>();
  EXPECT_TRUE(pool->pooledObjects->empty());
  EXPECT_EQ(pool->GetPooledObject(), nullptr);
}

TEST_F(PoolerTest, PoolNotYetCreatedHandsOutNothing) {
  host = world.Create("Pool");
  // An inactive host delays the component's creation, so the list does not exist yet, unlike the
  // empty list in the test above.
  host->SetActive(false);
  ObjectPooler* pool = host->AddComponent<ObjectPooler>();
  pool->pooledObject = bullet;
  EXPECT_FALSE(pool->pooledObjects.has_value());
  EXPECT_EQ(pool->GetPooledObject(), nullptr);
  // Creation happens now, with the template already set; the ten copies come from the default
  // amount.
  host->SetActive(true);
  EXPECT_EQ(pool->pooledObjects->size(), 10u);
}

// A pool in the running game: the real scenes from the loader to the home
// screen, with a pool added to the home screen.
class PoolInTheGame : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / "lapswap_pool_in_the_game";
    // Clears what an earlier, interrupted run may have left, so the game starts without saved
    // data.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    world.app.dataDir = dir_.string();
    RegisterGameScenes(world);
    world.LoadSceneNow(GameConsts::Skenes::Loader);
    world.prefs.SetInt("TOS_Agreed", 1);
    for (int i = 0; i < 4; ++i) world.Frame(kDt);  // the loader passes on to Home
  }
  void TearDown() override {
    // Lets pending file writes finish first; one still under way could otherwise meet a directory
    // that is being removed.
    FileWriter::Shared().Wait();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
  World world;
};

TEST_F(PoolInTheGame, ObjectInTheMemoryOfADestroyedCopyIsNeverTakenForOne) {
  ASSERT_EQ(world.activeSceneName(), "Home");
  SceneObject* spark = world.Create("Spark");
  ObjectPooler* pool = nullptr;
  {
    World::BuildScope scope(world);
    pool = world.Create("SparkPool")->AddComponent<ObjectPooler>();
    pool->pooledObject = spark;
    pool->pooledAmount = 2;
    // With growth off, a null result means that the pool sees no free copy of its own, which the
    // checks below rely on.
    pool->willGrow = false;
  }
  // A user destroys the copy it took instead of giving it back.
  SceneObject* taken = pool->GetPooledObject();
  ASSERT_NE(taken, nullptr);
  taken->SetActive(true);
  // Kept as a number because the pointer itself may not be used once its object is destroyed.
  const uintptr_t takenAt = reinterpret_cast<uintptr_t>(taken);
  world.Destroy(taken);
  world.Frame(kDt);
  SceneObject* kept = pool->GetPooledObject();
  ASSERT_NE(kept, nullptr);
  kept->SetActive(true);

  // The next object made, which as often as not takes the destroyed copy's memory.
  SceneObject* stranger = world.Create("Stranger");
  // The allocator decides where the new object lands. The checks hold in both cases, and the
  // messages tell which one occurred.
  const char* where = reinterpret_cast<uintptr_t>(stranger) == takenAt ? "in the copy's memory" : "elsewhere";
  const Handle<SceneObject> strangerLink(stranger), keptLink(kept);
  // Inactive, the stranger looks just like a free copy to anything that goes by address and flag;
  // made active again below, it looks like one for DisableAll to switch off.
  stranger->SetActive(false);
  EXPECT_EQ(pool->GetPooledObject(), nullptr) << "an inactive stranger is not handed out, " << where;
  stranger->SetActive(true);
  pool->DisableAll();
  EXPECT_FALSE(kept->activeSelf());
  EXPECT_TRUE(stranger->activeSelf()) << "an active stranger is not switched off, " << where;
  pool->ClearPool();
  world.Frame(kDt);
  // Asked through the handle, since the raw pointer is no longer valid after the frame.
  EXPECT_EQ(keptLink.Get(), nullptr);
  EXPECT_EQ(strangerLink.Get(), stranger) << "a stranger is not destroyed, " << where;
  EXPECT_EQ(world.activeSceneName(), "Home");
}

}  // namespace
}  // namespace lapswap
