// The home screen's deferred opponent activation and track one's challenge
// ladder, row by row, then both driven lap by lap in a running scene.
#include "engine/physics2d.h"
#include "runners_fixture.h"

namespace lapswap {
namespace {

// One row of the activation test. When activates is false, startT is not looked at.
struct ActivateCase {
  const char* name;
  float referenceT, playerT;
  int32_t index;
  bool activates;
  float startT;
};

class ActivateGo : public RunnersTest, public ::testing::WithParamInterface<ActivateCase> {};

// The reference opponent's lead over the player, wrapped into one lap, decides whether the
// scheduled one enters. It goes in 0.2 of a lap ahead of the reference, or 0.1 for index 7, again
// wrapped: 0.9 + 0.2 = 1.1 becomes 0.1.
TEST_P(ActivateGo, PlacesTheScheduledOpponentAheadOfTheReference) {
  const ActivateCase& c = GetParam();
  Enemy(0).t = c.referenceT;
  gm->playerT = c.playerT;
  lanes.iActivateIndex = c.index;
  lanes.CheckActivateGo();
  SceneObject& scheduled = EnemyObject(c.index);
  EXPECT_EQ(scheduled.activeSelf(), c.activates);
  if (!c.activates) {
    // The index stays scheduled after a refusal, so a later call can succeed once the lead fits.
    EXPECT_EQ(lanes.iActivateIndex, c.index) << "tried again next frame";
    return;
  }
  EXPECT_EQ(lanes.iActivateIndex, -1);
  EXPECT_NEAR(Enemy(c.index).startT, c.startT, 1e-5f);
  EXPECT_NEAR(Enemy(c.index).t, c.startT, 1e-5f);
  // Checks that the object itself was moved onto its lane at startT, and not just its t field.
  ExpectNear(scheduled.transform().position(), LanePoint(Enemy(c.index).trackIndex, c.startT));
  EXPECT_FLOAT_EQ(Enemy(c.index).boostTimer, 1);
}

// Leads of 0.5, 0.6 and 0.45 are let in, while 0.3 and 0.75 are refused. In the second row 0.1 -
// 0.5 is negative, so a lap is added and the lead is 0.6.
INSTANTIATE_TEST_SUITE_P(HomeScreen, ActivateGo,
                         ::testing::Values(ActivateCase{"HalfAheadWrapsPastTheStart", 0.9f, 0.4f, 3, true, 0.1f},
                                           ActivateCase{"LeadAcrossTheStart", 0.1f, 0.5f, 4, true, 0.3f},
                                           ActivateCase{"IndexSevenEntersCloser", 0.5f, 0, 7, true, 0.6f},
                                           ActivateCase{"IndexSevenWraps", 0.95f, 0.5f, 7, true, 0.05f},
                                           ActivateCase{"NotFarEnoughAhead", 0.3f, 0, 5, false, 0},
                                           ActivateCase{"TooFarAhead", 0.75f, 0, 5, false, 0},
                                           ActivateCase{"LevelWithThePlayer", 0.5f, 0.5f, 3, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnersTest, ActivationRunsOnlyInPlayWithAnOpponentScheduled) {
  Enemy(0).t = 0.5f;
  lanes.iActivateIndex = 3;
  for (GameStates state : {GameStates::Menu, GameStates::StartCounting, GameStates::Killed, GameStates::PauseMenu}) {
    gm->gameState = state;
    lanes.OnHomeFrame();
    EXPECT_FALSE(EnemyObject(3).activeSelf());
  }
  // The same setup now activates the opponent, so the refusals above came from the game state
  // alone.
  gm->gameState = GameStates::Play;
  lanes.OnHomeFrame();
  EXPECT_TRUE(EnemyObject(3).activeSelf());
}

TEST_F(RunnersTest, ScheduledIndexWithoutAnOpponentDoesNothing) {
  Enemy(0).t = 0.5f;
  // kEnemies is the first index past the last opponent, and 40 lies far beyond it. Both must leave
  // the index as it was and touch no opponent.
  for (int32_t index : {kEnemies, 40}) {
    lanes.iActivateIndex = index;
    lanes.CheckActivateGo();
    EXPECT_EQ(lanes.iActivateIndex, index);
  }
  // With an empty opponent list even index 0 is out of range, and there is no reference opponent
  // either.
  LaneRunners empty;
  empty.iActivateIndex = 0;
  empty.CheckActivateGo();
  EXPECT_EQ(empty.iActivateIndex, 0);
}

// One row of the ladder: what it needs, what it changes, where it goes next.
struct Row {
  // The rows below use designated initializers, which must follow the order of these fields, so
  // moving a field means reordering the rows.
  int32_t row;
  // Added to the player's currentSpeed, which the test starts at 1.
  float playerSpeedUp;
  int32_t schedules = -1;    ///< iActivateIndex afterwards (-1: untouched)
  float intervalsDown = 0;   ///< every opponent's switch bounds lowered by this
  float paceDistance = 0;    ///< opponents 1 to last (0: untouched)
  float referenceSpeed = 0;  ///< opponent 0's maxSpeed and currentSpeed (0: untouched)
  int32_t next;
};

class Ladder : public RunnersTest, public ::testing::WithParamInterface<Row> {};

TEST_P(Ladder, RowFiresAtItsLapCountAndMovesOn) {
  const Row& r = GetParam();
  lanes.nextChallenge = r.row;
  Player().currentSpeed = 1;
  // 0.8 differs from both maxSpeed, which is 1, and the raised 1.2, so an untouched speed cannot
  // be mistaken for a changed one.
  for (EnemyScript* e : lanes.scEnemy) e->currentSpeed = 0.8f;

  // Row 0 is left out because it has no lap before it.
  if (r.row > 0) {
    gm->laps = r.row - 1;
    lanes.SetTrack1Challenge();
    EXPECT_EQ(lanes.nextChallenge, r.row) << "one lap short: nothing";
    EXPECT_EQ(Player().currentSpeed, 1);
    EXPECT_EQ(lanes.iActivateIndex, -1);
  }

  gm->laps = r.row;
  lanes.SetTrack1Challenge();
  EXPECT_EQ(lanes.nextChallenge, r.next);
  EXPECT_FLOAT_EQ(Player().currentSpeed, 1 + r.playerSpeedUp);
  // The default of -1 in the row is also the value of an index with nothing scheduled, so
  // untouched rows need no case of their own.
  EXPECT_EQ(lanes.iActivateIndex, r.schedules);
  for (int k = 0; k < kEnemies; ++k) {
    SCOPED_TRACE(k);
    // Starts from the bounds 3 and 5, so a row that lowers them by 0.5 leaves 2.5 and 4.5. The
    // lowering does not add up over rows here, as each runs on a new fixture.
    EXPECT_FLOAT_EQ(Enemy(k).switchIntervalMin, 3 - r.intervalsDown);
    EXPECT_FLOAT_EQ(Enemy(k).switchIntervalMax, 5 - r.intervalsDown);
    // The pace distance changes for opponents from 1 on. Opponent 0 keeps 3.5 even in rows 4 and
    // 18.
    EXPECT_FLOAT_EQ(Enemy(k).deltaDistanceDef, k > 0 && r.paceDistance > 0 ? r.paceDistance : 3.5f);
    const bool reference = k == 0 && r.referenceSpeed > 0;
    EXPECT_FLOAT_EQ(Enemy(k).maxSpeed, reference ? r.referenceSpeed : 1);
    EXPECT_FLOAT_EQ(Enemy(k).currentSpeed, reference ? r.referenceSpeed : 0.8f);
  }
}

// From row 26 on the ladder has no fixed end: a row adds 0.01 and asks for two laps more, so 27
// leads to 29 and 40 to 42.
INSTANTIATE_TEST_SUITE_P(
    TrackOne, Ladder,
    ::testing::Values(
        Row{.row = 0, .playerSpeedUp = 0, .next = 2}, Row{.row = 2, .playerSpeedUp = 0.5f, .next = 3},
        Row{.row = 3, .playerSpeedUp = 0.5f, .next = 4},
        Row{.row = 4, .playerSpeedUp = 0, .schedules = 3, .paceDistance = 4, .referenceSpeed = 1.2f, .next = 8},
        Row{.row = 8, .playerSpeedUp = 0, .schedules = 4, .next = 10},
        Row{.row = 10, .playerSpeedUp = 0, .intervalsDown = 0.5f, .next = 12},
        Row{.row = 12, .playerSpeedUp = 0, .intervalsDown = 0.5f, .next = 14},
        Row{.row = 14, .playerSpeedUp = 0.5f, .intervalsDown = 0.5f, .next = 16},
        Row{.row = 16, .playerSpeedUp = 0, .intervalsDown = 0.5f, .next = 18},
        Row{.row = 18, .playerSpeedUp = 0.5f, .schedules = 5, .paceDistance = 3.8f, .next = 20},
        Row{.row = 20, .playerSpeedUp = 1, .next = 22}, Row{.row = 22, .playerSpeedUp = 0.5f, .next = 24},
        Row{.row = 24, .playerSpeedUp = 0.5f, .next = 26}, Row{.row = 26, .playerSpeedUp = 0.01f, .next = 28},
        Row{.row = 27, .playerSpeedUp = 0.01f, .next = 29}, Row{.row = 40, .playerSpeedUp = 0.01f, .next = 42}),
    [](const auto& info) { return "Row" + std::to_string(info.param.row); });

TEST_F(RunnersTest, LadderAtLapsZeroOneTwo) {
  Player().currentSpeed = 1;
  gm->laps = 0;
  lanes.SetTrack1Challenge();
  EXPECT_EQ(lanes.nextChallenge, 2);
  // Lap 1 falls between two rows: the next one waits for lap 2, so this call changes nothing.
  gm->laps = 1;
  lanes.SetTrack1Challenge();
  EXPECT_EQ(lanes.nextChallenge, 2);
  EXPECT_EQ(Player().currentSpeed, 1);
  gm->laps = 2;
  lanes.SetTrack1Challenge();
  EXPECT_EQ(lanes.nextChallenge, 3);
  EXPECT_EQ(Player().currentSpeed, 1.5f);
}

TEST_F(RunnersTest, RunStartPutsTheLadderBackToRowZero) {
  lanes.nextChallenge = 18;
  lanes.OnRunStart();
  EXPECT_EQ(lanes.nextChallenge, 0);
}

TEST_F(RunnersTest, LadderWithoutRunnersOnlyMovesOn) {
  LaneRunners bare;
  bare.gm = gm;
  // Null entries and a missing player must be skipped without stopping the ladder. With 30 laps
  // each listed row is due, so a row that did not move on would fail.
  bare.scEnemy = {nullptr, nullptr};
  gm->laps = 30;
  for (int32_t row : {0, 2, 4, 14, 18, 20, 26}) {
    bare.nextChallenge = row;
    bare.SetTrack1Challenge();
    EXPECT_GT(bare.nextChallenge, row);
  }
}

// The whole machinery running: the ladder once per counted lap and the home
// screen's frame step. At lap 4 opponent 3 is scheduled and enters 0.2 of a
// lap ahead of the reference opponent, which is then 0.4 to 0.7 ahead of the player.
TEST_F(RunnersTest, LadderDrivenLapByLapBringsInTheScheduledOpponent) {
  gm->gameState = GameStates::Play;
  gm->laps = 0;
  lanes.OnRunStart();
  Enemy(0).startT = 0.55f;
  EnemyObject(0).SetActive(true);
  lanes.goPlayer->SetActive(true);
  // The run starts from speed 3, and the raises on laps 2 and 3 take it to 4, above this maxSpeed.
  Player().maxSpeed = 3;
  // Lapping the reference opponent in its lane would end the run: no contacts here.
  lanes.goPlayer->FindChild("Body")->GetComponent<CircleCollider2D>()->SetEnabled(false);
  // Plays row 0 before the loop, which leaves row 2 waiting.
  lanes.SetTrack1Challenge();

  // A value no real lead can have, so a lead that was never recorded fails the lower bound below.
  float referenceLead = -1;
  // The frame limit ends the loop if the opponent does not come in, and the assertion after it
  // then reports that.
  for (int frame = 0; frame < 30000 && !EnemyObject(3).activeSelf(); ++frame) {
    // Calls the ladder once per counted lap instead of once per frame.
    if (gm->laps != lanes.updatedLap) {
      lanes.updatedLap = gm->laps;
      lanes.SetTrack1Challenge();
    }
    // Taken before the home frame, so it is the lead that the activation decides on. The distance
    // wraps at the start line: 0.1 against 0.5 gives 0.6, and being level counts as a whole lap.
    const float lead = Enemy(0).t - gm->playerT + (Enemy(0).t <= gm->playerT ? 1 : 0);
    lanes.OnHomeFrame();
    if (EnemyObject(3).activeSelf()) referenceLead = lead;
    Frames(1);
  }
  ASSERT_TRUE(EnemyObject(3).activeSelf());
  EXPECT_EQ(gm->laps, 4);
  EXPECT_EQ(lanes.nextChallenge, 8);
  EXPECT_FLOAT_EQ(Player().currentSpeed, 4) << "two raises of 0.5 on laps 2 and 3";
  EXPECT_GE(referenceLead, 0.4f);
  EXPECT_LT(referenceLead, 0.7f);
  EXPECT_EQ(lanes.iActivateIndex, -1);
}

}  // namespace
}  // namespace lapswap
