// Opponents' pacing against the opponent ahead, the boost, and the lane-switch
// decision window. On track two the fixed step leaves every runner where it
// is, so the per-frame decisions can be watched at fixed places.
#include "runners_fixture.h"

namespace lapswap {
namespace {

class EnemyTest : public RunnersTest {
 protected:
  // The base SetUp must run first, as the lines after it use what it builds.
  void SetUp() override {
    RunnersTest::SetUp();
    gm->SelectedTrack = 2;
    gm->gameState = GameStates::Play;
    EnemyObject(0).SetActive(true);
    EnemyObject(1).SetActive(true);
    Frames(1);
    // With opponent 0 at the origin, the x of another opponent on the axis is its distance from
    // it.
    EnemyObject(0).transform().SetPosition({0, 0, 0});
    // Discards whatever was recorded during the setup, so a test sees just its own sounds.
    TakeSounds();
  }
  /// Opponent 1 at `distance` from opponent 0, its boost over, at `speed`.
  EnemyScript& Follower(float distance, float speed) {
    EnemyObject(1).transform().SetPosition({distance, 0, 0});
    EnemyScript& e = Enemy(1);
    // While the boost runs it overrides the pacing, so it has to be over before a pace can be
    // measured.
    e.boostTimer = 0;
    e.currentSpeed = speed;
    return e;
  }
};

struct PaceCase {
  const char* name;
  float distance;
  float speed;
  int frames;
  float expected;
};

class Pacing : public EnemyTest, public ::testing::WithParamInterface<PaceCase> {};

// As nobody moves, the distance is the same in each frame and the speed changes steadily:
// acceleration 1 over 10 frames of 0.02 s takes 0.5 up to 0.7. The rows near the limits would
// overshoot by that sum and must stop at 1 or 0.4.
TEST_P(Pacing, KeepsItsDistanceToTheOpponentAhead) {
  const PaceCase& c = GetParam();
  EnemyScript& e = Follower(c.distance, c.speed);
  Frames(c.frames);
  EXPECT_NEAR(e.currentSpeed, c.expected, 1e-4f);
  EXPECT_FLOAT_EQ(e.deltaDistance, c.distance);
}

// Defaults: maxSpeed 1, minSpeed 0.4, acceleration 1, deltaDistanceDef 3.5.
INSTANTIATE_TEST_SUITE_P(Opponents, Pacing,
                         ::testing::Values(PaceCase{"FarBehindSpeedsUp", 5, 0.5f, 10, 0.7f},
                                           PaceCase{"FarBehindStopsAtMaxSpeed", 5, 0.95f, 10, 1},
                                           PaceCase{"TooCloseSlowsDown", 2, 0.8f, 10, 0.6f},
                                           PaceCase{"TooCloseStopsAtMinSpeed", 2, 0.45f, 10, 0.4f},
                                           PaceCase{"AtTheDistanceKeepsItsSpeed", 3.5f, 0.7f, 10, 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One frame is enough to go from 0.5 to the maximum, so without a reference the speed is set at
// once and not built up by the acceleration.
TEST_F(EnemyTest, WithoutAPaceReferenceRunsAtMaxSpeed) {
  Enemy(0).boostTimer = 0;
  Enemy(0).currentSpeed = 0.5f;
  Frames(1);
  EXPECT_EQ(Enemy(0).currentSpeed, Enemy(0).maxSpeed);
}

TEST_F(EnemyTest, PaceReferenceWithoutAnOpponentMeansMaxSpeed) {
  SceneObject* marker = world.Create("NotAnOpponent");
  // Switched off while goNext changes and on again afterwards, so that enabling works with the new
  // reference.
  EnemyObject(2).SetActive(false);
  Enemy(2).goNext = marker;
  EnemyObject(2).SetActive(true);
  // 60 frames are 1.2 s, enough to outlast the boost that starts on enabling.
  Frames(60);
  EXPECT_EQ(Enemy(2).srNext, nullptr);
  EXPECT_EQ(Enemy(2).currentSpeed, Enemy(2).maxSpeed);
}

TEST_F(EnemyTest, BoostRunsAtOnePointTwoTimesMaxSpeedForOneSecondWhateverThePace) {
  // Freshly enabled, far too close to its reference: still boosting.
  EnemyObject(1).transform().SetPosition({0.5f, 0, 0});
  Enemy(1).maxSpeed = 2;
  // The frame run in SetUp counts too, so this is the 50th step of 0.02 s, the end of the boost's
  // second, and the speed is still 1.2 * 2 = 2.4.
  Frames(49);
  EXPECT_FLOAT_EQ(Enemy(1).currentSpeed, 2.4f);
  Frames(3);
  EXPECT_LT(Enemy(1).currentSpeed, 2.4f) << "pacing again after the second";
  EXPECT_LE(Enemy(1).boostTimer, 0);
}

struct LeadCase {
  const char* name;
  float t, playerT;
  bool decides;
};

class SwitchWindow : public EnemyTest, public ::testing::WithParamInterface<LeadCase> {};

// The window takes in 0.4 but not 0.85. The lead is wrapped at the start line, so 0.25 against
// 0.75 is half a lap, and level with the player counts as 1, which is outside.
TEST_P(SwitchWindow, DecidesOnlyBetweenSwitchRangeAndEightyFiveHundredthsAhead) {
  const LeadCase& c = GetParam();
  EnemyObject(1).SetActive(false);  // only opponent 0 decides here
  EnemyScript& e = Enemy(0);
  e.boostTimer = 0;
  e.t = c.t;
  gm->playerT = c.playerT;
  e.switchInterval = 1;
  // Just short of the interval of 1: the next step of 0.02 carries it past.
  e.switchTime = 0.99f;
  const int lane = e.trackIndex;
  if (c.decides) {
    Frames(1);  // the interval has run: the first frame decides
    EXPECT_EQ(e.switchTime, 0);
    EXPECT_FLOAT_EQ(e.deltaDiff, c.t - c.playerT + (c.t <= c.playerT ? 1 : 0));
    EXPECT_EQ(e.pt, c.playerT);
    EXPECT_EQ(e.switchInterval, 1) << "not drawn again";
  } else {
    Frames(1000);  // however long the interval has run
    // Outside the window the timer keeps running without being reset: 0.99 plus 1000 frames of
    // 0.02 s is about 21.
    EXPECT_GT(e.switchTime, 20);
    EXPECT_EQ(e.trackIndex, lane);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Opponents, SwitchWindow,
                         ::testing::Values(LeadCase{"NineTenthsAhead", 0.95f, 0.05f, false},
                                           LeadCase{"FifthAhead", 0.7f, 0.5f, false},
                                           LeadCase{"EightyFiveHundredthsAhead", 0.85f, 0, false},
                                           LeadCase{"LevelWithThePlayerIsAWholeLap", 0.5f, 0.5f, false},
                                           LeadCase{"HalfAhead", 0.75f, 0.25f, true},
                                           LeadCase{"HalfAheadAcrossTheStart", 0.25f, 0.75f, true},
                                           LeadCase{"EightTenthsAhead", 0.8f, 0, true},
                                           LeadCase{"AtTheSwitchRange", 0.4f, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A decision may pick the lane the opponent is already in, and that counts as staying. Both
// outcomes have to occur, so the loop makes 24 decisions and sorts them by comparing newIndex with
// the lane before.
TEST_F(EnemyTest, DecisionSwitchesWithABoostAndASoundOrKeepsTheLaneQuietly) {
  EnemyObject(1).SetActive(false);  // only opponent 0 decides here
  EnemyScript& e = Enemy(0);
  e.t = 0.75f;
  gm->playerT = 0.25f;
  e.switchInterval = 1;
  int switches = 0, stays = 0;
  for (int decision = 0; decision < 24; ++decision) {
    // Cleared on each turn, or a boost left from an earlier switch would make a quiet stay look
    // boosted.
    e.boostTimer = 0;
    e.switchTime = 1;
    const int before = e.trackIndex;
    Frames(1);
    // Stops the test here because, if no decision was made, newIndex would be left from an earlier
    // turn.
    ASSERT_EQ(e.switchTime, 0);
    if (e.newIndex == before) {
      ++stays;
      EXPECT_EQ(e.trackIndex, before);
      EXPECT_EQ(e.boostTimer, 0);
      EXPECT_EQ(TakeSounds(), std::vector<std::string>{});
    } else {
      ++switches;
      EXPECT_EQ(e.trackIndex, e.newIndex);
      EXPECT_EQ(e.boostTimer, e.boostTime);
      EXPECT_EQ(TakeSounds(), std::vector<std::string>{"switch"});
    }
  }
  EXPECT_GT(switches, 0);
  EXPECT_GT(stays, 0);
}

// The ladder lowers these bounds during a run, so enabling has to restore 3 and 5, or a reused
// opponent would keep the shorter intervals. The switch timer and the boost start afresh as well.
TEST_F(EnemyTest, EnableStepPutsTheIntervalBoundsBack) {
  Enemy(1).switchIntervalMin = 1;
  Enemy(1).switchIntervalMax = 1.5f;
  EnemyObject(1).SetActive(false);
  EnemyObject(1).SetActive(true);
  EXPECT_EQ(Enemy(1).switchIntervalMin, 3);
  EXPECT_EQ(Enemy(1).switchIntervalMax, 5);
  EXPECT_EQ(Enemy(1).switchTime, 0);
  EXPECT_FLOAT_EQ(Enemy(1).boostTimer, 1);
}

}  // namespace
}  // namespace lapswap
