// What the scene builder makes, and that inactive runners leave no trace.
#include "../lanes/runners_fixture.h"
#include "engine/physics2d.h"
#include "lanes/finish_line.h"

namespace lapswap {
namespace {

// Builds lane runners around a round track and checks them as built, after their lanes are handed
// to the world's Spline, and through a run in which they stay inactive. The fixture supplies the
// world, the game manager and one set of runners; two cases build a set of their own from a
// changed definition. The lanes live in the world's Spline, so a second set made in the same world
// meets those of the first.
TEST_F(RunnersTest, BuildsTwoMarkerLanesAndAnInactiveRowOfRunners) {
  const LaneRunnersDef def = TestDef();
  ASSERT_EQ(lanes.trPath1.size(), static_cast<size_t>(def.markerCount));
  ASSERT_EQ(lanes.trPath2.size(), static_cast<size_t>(def.markerCount));
  SceneObject* group = world.FindAny("SplineLanes");
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->activeSelf());
  ASSERT_NE(group->FindChild("FinishLine"), nullptr);
  EXPECT_NE(group->FindChild("FinishLine")->GetComponent<FinishLine>(), nullptr);

  // Counter-clockwise round track: lane 1 (right of travel) is the outer lane.
  for (size_t i = 0; i < lanes.trPath1.size(); ++i) {
    // Length is the distance from the origin, so the track's radius cancels out: (r + d) - (r - d)
    // leaves twice the lane distance d.
    const Vec3 outer = lanes.trPath1[i]->transform().position();
    const Vec3 inner = lanes.trPath2[i]->transform().position();
    EXPECT_NEAR(outer.Length() - inner.Length(), 2 * def.laneDistance, 0.05f) << i;
  }

  ASSERT_NE(lanes.goPlayer, nullptr);
  EXPECT_FALSE(lanes.goPlayer->activeSelf());
  EXPECT_EQ(lanes.ps, lanes.goPlayer->GetComponent<PlayerScript>());
  ASSERT_EQ(lanes.goEnemys.size(), static_cast<size_t>(kEnemies));
  ASSERT_EQ(lanes.scEnemy.size(), static_cast<size_t>(kEnemies));
  for (int k = 0; k < kEnemies; ++k) {
    EXPECT_FALSE(EnemyObject(k).activeSelf());
    EXPECT_EQ(lanes.scEnemy[static_cast<size_t>(k)], EnemyObject(k).GetComponent<EnemyScript>());
    // The enemies form a chain towards the front: enemy 0 has no one ahead, enemy 1 points at
    // enemy 0.
    EXPECT_EQ(Enemy(k).goNext, k == 0 ? nullptr : &EnemyObject(k - 1)) << k;
  }
  EXPECT_EQ(lanes.iActivateIndex, -1);
  EXPECT_FALSE(Player().goCrashParticle->activeSelf());
}

TEST_F(RunnersTest, LanesAreTheMarkersPositionsAndAreSetOncePerGame) {
  ASSERT_NE(Spline::Of(world).path1(), nullptr);
  ASSERT_NE(Spline::Of(world).path2(), nullptr);
  for (size_t i = 0; i < lanes.trPath1.size(); ++i) {
    ExpectNear((*Spline::Of(world).path1())[i], lanes.trPath1[i]->transform().position());
    ExpectNear((*Spline::Of(world).path2())[i], lanes.trPath2[i]->transform().position());
  }
  // A copy, since a comparison through the pointer later would only set the lane against itself.
  const std::vector<Vec3> lane1 = *Spline::Of(world).path1();

  // The home screen made again, around another track: the lanes stay.
  LaneRunnersDef other = TestDef();
  other.centreLine = Circle(9);
  LaneRunners again = BuildLaneRunners(world, other);
  again.OnHomeCreated(Spline::Of(world));
  EXPECT_EQ(*Spline::Of(world).path1(), lane1);
}

TEST(LaneRunnersScene, CentreLineThatMakesNoPathLeavesTheLanesWithoutMarkers) {
  World world;
  LaneRunnersDef def = TestDef();
  def.centreLine = {{0, 0}, {1, 0}};
  const LaneRunners made = BuildLaneRunners(world, def);
  EXPECT_TRUE(made.trPath1.empty());
  EXPECT_TRUE(made.trPath2.empty());
  EXPECT_EQ(made.goEnemys.size(), static_cast<size_t>(kEnemies));
}

// A run of the home screen's lane-runner steps with every runner inactive:
// no random draws, no trace events, no colliders and no playerT.
TEST_F(RunnersTest, InactiveRunnersLeaveNormalPlayUntouched) {
  // The last check draws once from this generator and once from a fresh one with the same seed; a
  // single draw during the run would put them out of step.
  world.random.Seed(7);
  const size_t colliders = world.physics().colliderCount();
  gm->gameState = GameStates::Play;
  world.trace.ClearRecent();

  lanes.OnRunStart();
  for (int frame = 0; frame < 400; ++frame) {
    lanes.OnHomeFrame();
    // Flips at frames 0, 50 and so on up to 350, eight in all.
    if (frame % 50 == 0) lanes.FlipPlayerLane();
    world.Frame(kFrame);
  }
  lanes.OnMenuReturn();
  world.Frame(kFrame);

  std::vector<std::string> events;
  for (const auto& e : world.trace.recent()) events.push_back(e["event"]);
  EXPECT_EQ(events, std::vector<std::string>{});
  EXPECT_EQ(world.physics().colliderCount(), colliders);
  EXPECT_EQ(gm->playerT, 0);
  EXPECT_EQ(world.random.NextU32(), Random(7).NextU32());
}

}  // namespace
}  // namespace lapswap
