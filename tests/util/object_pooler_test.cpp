// The object pool: handing out free copies in order, growing, rebuilding and
// switching every copy off.
#include "util/object_pooler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/world.h"

namespace lapswap {
namespace {

class PoolerTest : public ::testing::Test {
 protected:
  PoolerTest() { bullet = world.Create("Bullet"); }
  /// A pooler on a new `host`, created (and so filled) with these settings.
  ObjectPooler& MakePool(int32_t amount, bool grow) {
    World::BuildScope scope(world);
    host = world.Create("Pool");
    ObjectPooler* p = host->AddComponent<ObjectPooler>();
    p->pooledObject = bullet;
    p->pooledAmount = amount;
    p->willGrow = grow;
    return *p;
  }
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
  for (SceneObject* copy : *pool.pooledObjects) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), host);
    EXPECT_EQ(copy->name(), "Bullet(Clone)");
  }
  EXPECT_EQ(pool.maxCount, 10);
}

TEST_F(PoolerTest, ElevenRequestsGiveTheTenCopiesInOrderThenANewOne) {
  ObjectPooler& pool = MakePool(10, true);
  const std::vector<SceneObject*> copies = *pool.pooledObjects;
  for (size_t i = 0; i < 10; ++i) {
    SceneObject* got = pool.GetPooledObject();
    ASSERT_EQ(got, copies[i]) << i;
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
  for (SceneObject* copy : *pool.pooledObjects) copy->SetActive(true);
  EXPECT_EQ(pool.GetPooledObject(), nullptr);
}

TEST_F(PoolerTest, InitPoolRebuildsFromTheNewTemplateAndKeepsTheLargestCount) {
  ObjectPooler& pool = MakePool(10, true);
  SceneObject* spark = world.Create("Spark");
  pool.InitPool(spark, 3);
  world.Frame(0.02f);  // destruction happens at the end of the frame
  ASSERT_EQ(pool.pooledObjects->size(), 3u);
  for (SceneObject* copy : *pool.pooledObjects) {
    EXPECT_EQ(copy->name(), "Spark(Clone)");
    EXPECT_FALSE(copy->activeSelf());
  }
  EXPECT_EQ(LiveCopies(), 3u);
  EXPECT_EQ(pool.maxCount, 10);
}

TEST_F(PoolerTest, DisableAllSwitchesOffOnlyWhatIsOn) {
  ObjectPooler& pool = MakePool(4, true);
  pool.DisableAll();
  for (SceneObject* copy : *pool.pooledObjects) EXPECT_FALSE(copy->activeSelf());

  for (int i = 0; i < 3; ++i) pool.GetPooledObject()->SetActive(true);
  pool.DisableAll();
  for (SceneObject* copy : *pool.pooledObjects) EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(pool.pooledObjects->size(), 4u);
}

TEST_F(PoolerTest, CopyDestroyedElsewhereIsSkipped) {
  ObjectPooler& pool = MakePool(3, false);
  SceneObject* second = (*pool.pooledObjects)[1];
  world.Destroy((*pool.pooledObjects)[0]);
  world.Frame(0.02f);
  EXPECT_EQ(pool.GetPooledObject(), second);
  pool.DisableAll();
  pool.ClearPool();
  world.Frame(0.02f);
  EXPECT_EQ(LiveCopies(), 0u);
  EXPECT_TRUE(pool.pooledObjects->empty());
}

TEST_F(PoolerTest, PoolWithoutATemplateHandsOutNothing) {
  host = world.Create("Pool");
  ObjectPooler* pool = host->AddComponent<ObjectPooler>();
  EXPECT_TRUE(pool->pooledObjects->empty());
  EXPECT_EQ(pool->GetPooledObject(), nullptr);
}

TEST_F(PoolerTest, PoolNotYetCreatedHandsOutNothing) {
  host = world.Create("Pool");
  host->SetActive(false);
  ObjectPooler* pool = host->AddComponent<ObjectPooler>();
  pool->pooledObject = bullet;
  EXPECT_FALSE(pool->pooledObjects.has_value());
  EXPECT_EQ(pool->GetPooledObject(), nullptr);
  host->SetActive(true);
  EXPECT_EQ(pool->pooledObjects->size(), 10u);
}

}  // namespace
}  // namespace lapswap
