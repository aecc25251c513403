// Placement when enabled, the reset at the first fixed step, stepping along
// the lane on track one only, the wrap at the end of the lane, and lap counting.
#include "lanes/cr_spline.h"
#include "runners_fixture.h"

namespace lapswap {
namespace {

TEST_F(RunnersTest, EnabledRunnerIsPlacedOnItsLaneAndPutBackThereAtTheFirstFixedStep) {
  Enemy(2).startT = 0.3f;
  EnemyObject(2).SetActive(true);
  const int lane = Enemy(2).trackIndex;
  ASSERT_TRUE(lane == 1 || lane == 2);
  EXPECT_EQ(Enemy(2).t, 0.3f);
  EXPECT_TRUE(Enemy(2).resetPos);
  ExpectNear(Enemy(2).rPos, LanePoint(lane, 0.3f));
  ExpectNear(EnemyObject(2).transform().position(), Enemy(2).rPos);
  EXPECT_FLOAT_EQ(Enemy(2).boostTimer, 1);
  EXPECT_GE(Enemy(2).switchInterval, 3);
  EXPECT_LE(Enemy(2).switchInterval, 5);

  // The first frame's Start puts it on lane 1 whatever its lane; the fixed
  // step right after corrects that, even outside Play.
  Frames(1);
  EXPECT_FALSE(Enemy(2).resetPos);
  ExpectNear(EnemyObject(2).transform().position(), LanePoint(lane, 0.3f));
}

class OtherTrack : public RunnersTest, public ::testing::WithParamInterface<int> {};

TEST_P(OtherTrack, NoRunnerMovesOrIsReset) {
  gm->SelectedTrack = GetParam();
  gm->gameState = GameStates::Play;
  Enemy(0).startT = 0.5f;
  EnemyObject(0).SetActive(true);
  lanes.goPlayer->SetActive(true);
  Frames(1);  // Start places both on lane 1
  const Vec3 enemyAt = EnemyObject(0).transform().position();
  const Vec3 playerAt = lanes.goPlayer->transform().position();
  Frames(200);
  EXPECT_EQ(EnemyObject(0).transform().position(), enemyAt);
  EXPECT_EQ(lanes.goPlayer->transform().position(), playerAt);
  EXPECT_TRUE(Enemy(0).resetPos);
  EXPECT_TRUE(Player().resetPos);
  EXPECT_EQ(Enemy(0).t, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(TracksTwoToFour, OtherTrack, ::testing::Values(2, 3, 4));

TEST_F(RunnersTest, RunnerMovesItsSpeedPerFixedStepOnlyInPlay) {
  lanes.goPlayer->SetActive(true);
  Frames(3);  // menu: the player runner waits, reset pending
  EXPECT_TRUE(Player().resetPos);
  gm->gameState = GameStates::Play;
  Frames(1);  // the reset
  EXPECT_FALSE(Player().resetPos);

  Player().currentSpeed = 2.5f;
  for (int i = 0; i < 40; ++i) {
    const Vec3 before = lanes.goPlayer->transform().position();
    Frames(1);
    const Vec3 after = lanes.goPlayer->transform().position();
    // Chords bend at the samples, so the straight distance is at most the budget.
    EXPECT_LE(Vec3::Distance(before, after), 2.5f * kFrame + 1e-4f);
    EXPECT_GT(Vec3::Distance(before, after), 0.9f * 2.5f * kFrame);
    // It faces the way it went.
    ExpectNear(lanes.goPlayer->transform().rotation() * Vec3{0, 1, 0}, (after - before).Normalized(), 1e-3f);
  }
  EXPECT_FLOAT_EQ(gm->playerT, Player().t);

  gm->gameState = GameStates::Killed;
  const Vec3 stopped = lanes.goPlayer->transform().position();
  Frames(20);
  EXPECT_EQ(lanes.goPlayer->transform().position(), stopped);
}

TEST_F(RunnersTest, EndOfTheLaneStopsThereThenTheNextStepStartsOver) {
  gm->gameState = GameStates::Play;
  EnemyObject(0).SetActive(true);
  Frames(1);
  EnemyScript& e = Enemy(0);
  const int lane = e.trackIndex;
  e.boostTimer = 0;
  e.currentSpeed = e.maxSpeed = 40;  // about three lane samples per step
  e.t = 0.99f;
  EnemyObject(0).transform().SetPosition(CRSpline::HalvoryInterp(Spline::Of(world), lane, 0.98f));
  Frames(1);
  ASSERT_EQ(e.t, 0) << "the step reached the end of the lane";
  ExpectNear(EnemyObject(0).transform().position(), CRSpline::HalvoryInterp(Spline::Of(world), lane, 1));
  Frames(1);
  EXPECT_GT(e.t, 0);
  EXPECT_LT(e.t, 0.05f);
  EXPECT_NEAR(Vec3::Distance(EnemyObject(0).transform().position(),
                             CRSpline::HalvoryInterp(Spline::Of(world), lane, 1)),
              40 * kFrame, 0.02f);
}

TEST_F(RunnersTest, PlayerCountsEachLapOnceAtFiveHundredthsPastTheStart) {
  lanes.goPlayer->SetActive(true);
  gm->gameState = GameStates::Play;
  gm->laps = 0;
  Player().maxSpeed = Player().currentSpeed = 3;
  TakeSounds();

  std::vector<float> tAtCount;
  float previousT = 0;
  for (int frame = 0; frame < 20000 && gm->laps < 3; ++frame) {
    const int before = gm->laps;
    previousT = Player().t;
    Frames(1);
    if (gm->laps != before) {
      EXPECT_EQ(gm->laps, before + 1);
      EXPECT_LT(previousT, 0.05f);
      tAtCount.push_back(Player().t);
    }
  }
  ASSERT_EQ(tAtCount.size(), 3u);
  // Enabled with startT 0, the first lap counts as soon as t reaches 0.05.
  for (float t : tAtCount) EXPECT_NEAR(t, 0.05f, 1e-5f);
  EXPECT_EQ(Player().trackCount, 3);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"round", "round", "round"}));
}

TEST_F(RunnersTest, EnablingKeepsTheLapCheck) {
  lanes.goPlayer->SetActive(true);
  gm->gameState = GameStates::Play;
  Player().lapCheck = true;
  lanes.goPlayer->SetActive(false);
  Player().startT = 0.5f;
  lanes.goPlayer->SetActive(true);
  EXPECT_TRUE(Player().lapCheck);
  EXPECT_EQ(Player().trackCount, 0);
  Frames(20);
  EXPECT_EQ(Player().trackCount, 0) << "this lap was counted before";
}

struct FlipCase {
  int32_t from, to;
};

class LaneFlip : public RunnersTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(LaneFlip, TapFlipsThePlayerRunnersLane) {
  Player().trackIndex = GetParam().from;
  lanes.FlipPlayerLane();
  EXPECT_EQ(Player().trackIndex, GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Lanes, LaneFlip, ::testing::Values(FlipCase{1, 2}, FlipCase{2, 1}, FlipCase{0, 1}));

TEST(LaneRunnersAlone, FlipWithoutAPlayerRunnerDoesNothing) {
  LaneRunners lanes;
  lanes.FlipPlayerLane();
  lanes.OnHomeFirstRun();
  lanes.OnMenuReturn();
  EXPECT_EQ(lanes.ps, nullptr);
}

}  // namespace
}  // namespace lapswap
