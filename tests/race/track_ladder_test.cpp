// The four ladders of the track files, value by value, as the runner's speed
// and guard window see them through ResetGame and the lap reports.
#include <gtest/gtest.h>

#include "engine/tween/progress_tween.h"
#include "race/opponent_ctrl.h"
#include "race/track_ladder.h"
#include "race_fixture.h"
#include "race_pieces.h"

namespace lapswap::race_test {
namespace {

// Expected speeds build up step by step from `menuSpeed`: on track 1, 0.2 becomes 0.202 on the
// reset, 0.212 after lap 1, 0.232 after two more steps of 0.01 and 0.257 after five of 0.005. The
// laps must ascend and not pass 20, because the test waits for one entry at a time and an entry it
// has gone past is not compared.
struct SpeedCase {
  int track;
  float menuSpeed;
  std::vector<std::pair<int, float>> speedAfterLap;  // lap 0 = after ResetGame
};

class LadderSpeeds : public RaceWorldTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(LadderSpeeds, RunnerSpeedFollowsTheTable) {
  const SpeedCase& c = GetParam();
  Gm().SelectedTrack = c.track;
  Pieces p;
  p.Build(world_, SmallTrack(1, 7, c.menuSpeed, c.track), c.track);
  Frames(1);
  Gm().gameState = GameStates::StartCounting;
  p.track->ResetGame();
  Gm().laps = 0;
  size_t next = 0;
  // Laps without an entry are reported too, since each report adds its own step; leaving one out
  // would put the later speeds off.
  for (int lap = 0; lap <= 20 && next < c.speedAfterLap.size(); ++lap) {
    if (lap > 0) {
      Gm().laps = lap;
      p.track->ActionCheck();
    }
    if (c.speedAfterLap[next].first == lap) {
      // The speed is a sum of float steps, hence the tolerance; 1e-5 is a hundredth of the
      // smallest step, 0.001, so a missed or doubled step still fails.
      EXPECT_NEAR(p.quendle->tweenInterpolator->speed(), c.speedAfterLap[next].second, 1e-5f)
          << "track " << c.track << " lap " << lap;
      ++next;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, LadderSpeeds,
    ::testing::Values(SpeedCase{1, 0.2f, {{0, 0.202f}, {1, 0.212f}, {3, 0.232f}, {8, 0.257f}, {9, 0.259f}}},
                      SpeedCase{2, -0.2f, {{0, -0.203f}, {4, -0.243f}, {8, -0.263f}, {9, -0.266f}}},
                      SpeedCase{3, 0.2f, {{0, 0.203f}, {4, 0.243f}, {8, 0.263f}, {15, 0.284f}}},
                      SpeedCase{4, 0.2f, {{0, 0.201f}, {3, 0.216f}, {8, 0.226f}, {9, 0.227f}}}));

TEST(LadderTable, WindowsAndOpponentsByLap) {
  struct Row {
    int track, laps;
    float amount;
    float window;  // 0: none
    bool opponent;
  };
  // Amounts carry the sign of the running direction: on track 2, -0.003 takes -0.263 to -0.266,
  // which is faster. A window stands at the lap that sets it, so track 2 has one at laps 10 and 14
  // but none at 12.
  const Row rows[] = {
      {1, -1, 0.002f, 0, false},     {1, 0, 0.002f, 0, false},     {1, 2, 0.01f, 0, true},
      {1, 4, 0.005f, 0, true},       {1, 10, 0.002f, 0, true},     {1, 12, 0.002f, 0, false},
      {2, 10, -0.003f, 0.15f, true}, {2, 12, -0.003f, 0, true},    {2, 14, -0.003f, 0.2f, true},
      {2, 16, -0.003f, 0, false},    {3, 10, 0.003f, 0.25f, true}, {3, 14, 0.003f, 0.3f, true},
      {3, 5, 0.005f, 0, false},      {4, 14, 0.001f, 0, true},     {4, 4, 0.002f, 0, true},
      {4, 13, 0.001f, 0, false},
  };
  for (const Row& r : rows) {
    LadderStep step = LoadTrack(r.track).ladder.StepFor(r.laps);
    EXPECT_FLOAT_EQ(step.speedIncrease, r.amount) << r.track << "/" << r.laps;
    EXPECT_EQ(step.window.value_or(0), r.window) << r.track << "/" << r.laps;
    EXPECT_EQ(step.addOpponent, r.opponent) << r.track << "/" << r.laps;
  }
}

TEST_F(RaceWorldTest, ASelectedTrackOutsideOneToFourRunsNoLadder) {
  Pieces p;
  p.Build(world_, SmallTrack(1, 7), 1);
  Frames(1);
  Gm().gameState = GameStates::StartCounting;
  p.track->ResetGame();
  const float speed = p.quendle->tweenInterpolator->speed();
  for (int track : {0, 5}) {
    Gm().SelectedTrack = track;
    // Lap 2 of track 1, the track built here, would add 0.01 and queue an opponent, so running
    // that ladder would fail both checks.
    Gm().laps = 2;
    p.track->ActionCheck();
    EXPECT_EQ(p.quendle->tweenInterpolator->speed(), speed) << track;
    EXPECT_EQ(p.track->addingOpponent, nullptr) << track;
  }
}

TEST_F(RaceWorldTest, ThreeStartingAndFiveMoreFillEveryEvenLapToTenThenQueueNothing) {
  Gm().SelectedTrack = 2;
  Pieces p;
  p.Build(world_, SmallTrack(3, 5, -0.2f, 2), 2);
  Frames(1);
  Gm().gameState = GameStates::StartCounting;
  p.track->ResetGame();
  EXPECT_EQ(p.track->currentOpponents, 3);
  EXPECT_EQ(p.track->addindex, -1);
  for (int lap = 1; lap <= 14; ++lap) {
    Gm().laps = lap;
    p.track->ActionCheck();
    p.track->addingOpponent = nullptr;  // as if it entered at once
    // An opponent counts once it is queued: lap 7 gives 3 + 3 = 6. From lap 10 the count stays at
    // 8, although the ladder still asks for one at laps 12 and 14, because all five extra
    // opponents are used up.
    int expected = 3 + std::min(lap / 2, 5);
    EXPECT_EQ(p.track->currentOpponents, expected) << "lap " << lap;
  }
  EXPECT_EQ(p.track->addindex, 4);
  EXPECT_FLOAT_EQ(p.quendle->minSwapDistance, 0.2f);
}

TEST_F(RaceWorldTest, SecondQueuingReplacesTheWaitingOpponentAndUsesTheNextSlot) {
  Pieces p;
  p.Build(world_, SmallTrack(1, 3), 1);
  Frames(1);
  Gm().gameState = GameStates::StartCounting;
  p.track->ResetGame();
  p.track->AddOpponent();
  OpponentCtrl* first = p.track->addingOpponent;
  // No frame runs between the two calls, so the first opponent is still waiting. It stays inactive
  // but remains counted: 1 starter + 2 queued = 3.
  p.track->AddOpponent();
  EXPECT_NE(p.track->addingOpponent, first);
  EXPECT_EQ(p.track->addindex, 1);
  EXPECT_EQ(p.track->currentOpponents, 3);
  EXPECT_FALSE(first->gameObject().activeSelf());
}

}  // namespace
}  // namespace lapswap::race_test
