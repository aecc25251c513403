// The runner frame by frame: the guard window around the wrap, lane changes
// cut short, lap counting in both directions, contacts and the crash.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/progress_tween.h"
#include "race/opponent_ctrl.h"
#include "race_fixture.h"
#include "race_pieces.h"

namespace lapswap::race_test {
namespace {

// The guard window runs minSwapDistance to either side of the runner's progress and wraps at the
// ends of the loop. CanOpponentSwap is true only for a progress outside it.
TEST(GuardWindow, AroundTheWrap) {
  struct Case {
    float r, x;
    bool outside;
  };
  // With the runner at 0.5 both edges, 0.25 and 0.75, count as inside. At 0.125 the low edge wraps
  // to 0.875 and is inside, while the high edge, 0.375, is already outside. At 0.875 the high edge
  // wraps to 0.125 and is inside. Each of these values is exact in binary, so the edge cases do
  // not hang on rounding.
  const Case cases[] = {
      {0.5f, 0.25f, false},    {0.5f, 0.75f, false},    {0.5f, 0.24f, true},     {0.5f, 0.76f, true},
      {0.125f, 0.875f, false}, {0.125f, 1.0f, false},   {0.125f, 0.0f, false},   {0.125f, 0.3749f, false},
      {0.125f, 0.375f, true},  {0.125f, 0.87f, true},   {0.875f, 0.625f, false}, {0.875f, 1.0f, false},
      {0.875f, 0.0f, false},   {0.875f, 0.125f, false}, {0.875f, 0.13f, true},   {0.875f, 0.62f, true},
  };
  World world;
  SceneObject* o = world.Create("Runner");
  auto* q = o->AddComponent<QuendleScript>();
  q->tweenInterpolator = o->AddComponent<ProgressTween>();
  q->minSwapDistance = 0.25f;
  for (const Case& c : cases) {
    q->tweenInterpolator->SetT(c.r);
    EXPECT_EQ(q->CanOpponentSwap(c.x), c.outside) << "r " << c.r << " x " << c.x;
  }
}

class RunnerTest : public RaceWorldTest {
 protected:
  // Puts one opponent on the small track and goes straight to Play without waiting out a
  // countdown. Tests that need a queued opponent call Build themselves, since this track has none
  // to bring in.
  void Start(float speed) {
    p_.Build(world_, SmallTrack(1, 0, speed), 1);
    Frames(1);
    Gm().gameState = GameStates::StartCounting;
    p_.track->ResetGame();
    // ResetGame has already sent the host one lap report, so lapReports stands at 1 when Play
    // begins.
    Gm().laps = 0;
    Gm().gameState = GameStates::Play;
  }
  Pieces p_;
};

TEST_F(RunnerTest, SecondTapMidChangeHeadsBackOverAFullChangeLeaningTheOtherWay) {
  Start(0.2f);
  Frames(1);
  p_.quendle->SwapTrack();  // towards lane 1 (+d)
  Frames(6);                // 0.1 s
  float x = p_.quendle->trBody->localPosition.x;
  EXPECT_GT(x, -0.5f);
  EXPECT_LT(x, 0.0f);
  p_.quendle->SwapTrack();
  EXPECT_EQ(p_.quendle->currentTrack, 2);
  // The way back starts from where the body is, not from the centre of a lane, so it does not
  // jump.
  EXPECT_FLOAT_EQ(p_.quendle->slideFrom, x);
  EXPECT_FLOAT_EQ(p_.quendle->slideTo, -0.5f);
  Frames(7);
  Quat now = p_.quendle->trBody->localRotation;  // leaning the way of lane 2: a > 0
  EXPECT_LT(Quat::Angle(now, Quat::Euler(90, 185, 0)), Quat::Angle(now, Quat::Euler(90, 175, 0)));
  Frames(9);  // 16 frames > 0.25 s
  EXPECT_FALSE(p_.quendle->swapping);
  EXPECT_FLOAT_EQ(p_.quendle->trBody->localPosition.x, -0.5f);
  EXPECT_LT(Quat::Angle(p_.quendle->trBody->localRotation, Quat::Euler(90, 180, 0)), 0.1f);
}

// Running forwards, the count is still 0 after the same single frame, as the next test checks.
TEST_F(RunnerTest, NegativeSpeedCountsTheFirstLapOnTheFirstPlayFrame) {
  Start(-0.2f);
  Frames(1);
  EXPECT_EQ(Gm().laps, 1);
  EXPECT_EQ(p_.host.lapReports, 2);  // the reset and lap 1
}

TEST_F(RunnerTest, PositiveSpeedCountsALapPerLoop) {
  Start(0.25f);                                           // a loop takes 1.6 / (0.25 + 0.002) s
  p_.track->opponents[0]->gameObject().SetActive(false);  // the lap is the runner's alone
  Frames(1);
  EXPECT_EQ(Gm().laps, 0);
  // A loop takes about 6.35 s. With the frame above this makes 391 frames, or 6.52 s: past the
  // first lap and well short of a second.
  Frames(6 * 60 + 30);
  EXPECT_EQ(Gm().laps, 1);
}

TEST_F(RunnerTest, ContactOutsideTheWindowIsIgnoredInsideItEndsTheRunAndMenuReturnsAfterTwoSeconds) {
  Start(0.2f);
  Frames(1);
  OpponentCtrl* o = p_.track->opponents[0];
  // The collider is a child of the opponent's body, so the runner has to find the opponent from an
  // object further down.
  SceneObject& collider = *o->trBody->gameObject().children()[0];
  // The runner has moved for one frame only and is still near 0, so half a loop away is outside
  // its window.
  o->tweenInterpolator->SetT(0.5f);
  p_.quendle->OnCollisionEnter2D(collider);
  EXPECT_EQ(Gm().gameState.value(), GameStates::Play);
  o->tweenInterpolator->SetT(p_.quendle->tweenInterpolator->t() + 0.01f);
  p_.quendle->OnCollisionEnter2D(collider);
  EXPECT_EQ(Gm().gameState.value(), GameStates::Killed);
  EXPECT_EQ(p_.host.gameEnds, 1);
  EXPECT_FALSE(p_.quendle->tweenInterpolator->playing());
  // 119 frames are 1.98 s and the two after them make 2.02 s, so the return to the menu is pinned
  // to within a frame of 2 s.
  Frames(119);
  EXPECT_EQ(Gm().gameState.value(), GameStates::Killed);
  EXPECT_FALSE(o->tweenInterpolator->playing());
  Frames(2);
  EXPECT_EQ(Gm().gameState.value(), GameStates::Menu);
}

TEST_F(RunnerTest, OnlyAnOpponentsContactCountsWhereverItsColliderSitsUnderIt) {
  Start(0.2f);
  Frames(1);
  const float t = p_.quendle->tweenInterpolator->t();
  // Two levels under a tween that is not an opponent's, level with the runner.
  SceneObject* stranger = world_.Create("Stranger");
  // Level with the runner, the stranger is inside the window, so only its not being an opponent
  // can make the contact count for nothing.
  stranger->AddComponent<ProgressTween>()->SetT(t);
  SceneObject* deep = world_.Create("Deep", world_.Create("Middle", stranger));
  p_.quendle->OnCollisionEnter2D(*deep);
  EXPECT_EQ(Gm().gameState.value(), GameStates::Play);
  // The opponent's own object, level with the runner.
  OpponentCtrl* o = p_.track->opponents[0];
  o->tweenInterpolator->SetT(t);
  p_.quendle->OnCollisionEnter2D(o->gameObject());
  EXPECT_EQ(Gm().gameState.value(), GameStates::Killed);
}

TEST_F(RaceWorldTest, InTheRaceSceneATapMovesTheBodyInItsOwnFrameAndIsTraced) {
  BuildRaceScene(world_, 1, LoadTrack(1), SilentRaceArt(), false);
  // The cap of 600 frames, 10 s, makes a countdown that never ends fail the assertion below
  // instead of hanging.
  for (int i = 0; i < 600 && Gm().gameState != GameStates::Play; ++i) Frames(1);
  ASSERT_EQ(Gm().gameState.value(), GameStates::Play);
  Frames(30);
  QuendleScript* runner = nullptr;
  for (SceneObject* o : world_.objects())
    if (auto* q = o->GetComponent<QuendleScript>()) runner = q;
  ASSERT_NE(runner, nullptr);
  const float before = runner->trBody->localPosition.x;
  const int64_t tapFrame = world_.time.frameCount;
  // Frames() clears the input before each frame and would lose this touch, so the frame is run
  // directly.
  world_.input.touches.push_back({0, {270, 480}, TouchPhase::Began});
  world_.Frame(kDt);
  EXPECT_NE(runner->trBody->localPosition.x, before);
  const auto& last = world_.trace.recent();
  auto swap = std::find_if(last.begin(), last.end(), [](const auto& e) { return e["event"] == "swap"; });
  ASSERT_NE(swap, last.end());
  EXPECT_EQ((*swap)["frame"], tapFrame);
  EXPECT_EQ((*swap)["lane"], runner->currentTrack);
}

TEST_F(RunnerTest, OpponentWaitsLieBetweenTheTwoEnds) {
  Start(0.2f);
  OpponentCtrl* o = p_.track->opponents[0];
  for (int i = 0; i < 500; ++i) {
    o->ResetSwapChangeTimer();
    EXPECT_GE(o->timeToSwap, 0.05f);
    EXPECT_LE(o->timeToSwap, 1.0f);
  }
}

TEST_F(RunnerTest, QueuedOpponentEntersWrappedOnlyOnceOutsideTheWindow) {
  p_.Build(world_, SmallTrack(1, 1), 1);
  Frames(1);
  Gm().gameState = GameStates::StartCounting;
  p_.track->ResetGame();
  p_.track->addPosDelta[0] = 0.2f;
  p_.track->opponents[0]->tweenInterpolator->SetT(0.9f);
  p_.quendle->tweenInterpolator->SetT(0.15f);
  // Called once only: the entry refused in the first frame must stay queued and be tried again in
  // the next.
  p_.track->AddOpponent();
  Frames(1);  // 0.1 is inside [0.05, 0.25]
  EXPECT_FALSE(p_.track->opponents[1]->gameObject().activeSelf());
  // The window is now 0.2 to 0.4, which leaves the entry place clear: 0.9 + 0.2 = 1.1, wrapped to
  // 0.1.
  p_.quendle->tweenInterpolator->SetT(0.3f);
  Frames(1);
  EXPECT_TRUE(p_.track->opponents[1]->gameObject().activeSelf());
  EXPECT_NEAR(p_.track->opponents[1]->tweenInterpolator->t(), 0.1f, 1e-5f);
  EXPECT_EQ(world_.trace.recent().back()["event"], "opponent");
}

TEST_F(RunnerTest, AnOpponentBroughtInBeforeItEverChangedLanesRunsOnItsLane) {
  // On the centre line it would touch a runner in either lane.
  p_.Build(world_, SmallTrack(1, 1), 1);
  Frames(1);
  Gm().gameState = GameStates::StartCounting;
  p_.track->ResetGame();
  p_.track->AddOpponent();
  Frames(1);
  OpponentCtrl* entered = p_.track->opponents[1];
  ASSERT_TRUE(entered->gameObject().activeSelf());
  EXPECT_EQ(entered->currentTrack, 1);
  // Lane 1 lies on the positive side of the centre line, lane 2 on the negative.
  EXPECT_FLOAT_EQ(entered->trBody->localPosition.x, p_.track->lineChangeDistance);
}

}  // namespace
}  // namespace lapswap::race_test
