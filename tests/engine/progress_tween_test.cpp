// ProgressTween: the advance rules, the setters' clamps, and the binding to
// its PathFollower that acts only while the object is active.
#include <gtest/gtest.h>

#include "circle_path.h"
#include "engine/tween/path_follower.h"
#include "engine/tween/progress_tween.h"
#include "engine/world.h"

namespace lapswap::test {
namespace {

// Steps a tween by hand through world.Frame and compares its t, the events it fired and the
// distance of the PathFollower on the same object. The fixture sets the tween's end value to the
// loop's length, so the expected distance is t times Length(). Its two listeners log t at the
// moment of arrival, which the tests later count and read. Advance runs a table of single
// scenarios, and the tests after it cover timing with replays, clamping, forecasts, stopping,
// inactivity and copying.
class TweenOnCircle : public ::testing::Test {
 protected:
  void SetUp() override {
    path = CirclePath::Make();
    ASSERT_NE(path, nullptr);
    runner = world.Create("Runner");
    follower = runner->AddComponent<PathFollower>();
    follower->SetPath(path);
    tween = runner->AddComponent<ProgressTween>();
    tween->to = path->TotalLength();
    // Reads t inside the event, because by the end of the frame it has moved on: from 0.95 with a
    // step of 0.1 the log holds 1 while t ends at 0.05.
    tween->onArriveAtEnding.push_back([this] { endingsAt.push_back(tween->t()); });
    tween->onArriveAtBeginning.push_back([this] { beginningsAt.push_back(tween->t()); });
  }
  float Length() const { return path->TotalLength(); }

  World world;
  std::shared_ptr<const TrackPath> path;
  SceneObject* runner = nullptr;
  PathFollower* follower = nullptr;
  ProgressTween* tween = nullptr;
  std::vector<float> endingsAt, beginningsAt;
};

// One row of the table. A frame moves t by speed * dt / duration laps, so t0 0.2 with speed 1,
// duration 10 and one frame of 1 s ends at 0.3.
struct AdvanceCase {
  const char* name;
  float t0;
  float speed;     ///< as passed to SetSpeed
  float duration;  ///< as passed to SetDuration
  std::vector<float> frames;
  bool replay;  ///< Replay() after setting t0, instead of Play()
  float t;      ///< t after the frames
  int endings;
  int beginnings;
};

class Advance : public TweenOnCircle, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(Advance, FollowsTheAdvanceRules) {
  const AdvanceCase& c = GetParam();
  tween->SetT(c.t0);
  tween->SetSpeed(c.speed);
  tween->SetDuration(c.duration);
  if (c.replay) {
    tween->Replay();
    EXPECT_EQ(tween->t(), 0);
    EXPECT_NEAR(follower->distance(), c.t0 * Length(), 1e-4f) << "a replay does not re-place the follower";
  } else {
    tween->Play();
  }
  follower->SetDistance(0.123f);  // displaced by hand: every advance places it again
  for (float dt : c.frames) world.Frame(dt);

  EXPECT_NEAR(tween->t(), c.t, 1e-5f);
  EXPECT_EQ(static_cast<int>(endingsAt.size()), c.endings);
  EXPECT_EQ(static_cast<int>(beginningsAt.size()), c.beginnings);
  for (float t : endingsAt) EXPECT_EQ(t, 1) << "arrive-at-ending fires with t at 1";
  for (float t : beginningsAt) EXPECT_EQ(t, 0) << "arrive-at-beginning fires with t at 0";
  // The follower keeps the full length apart from zero: the row ending at t 1 expects Length()
  // here, not a distance wrapped to 0.
  EXPECT_NEAR(follower->distance(), c.t * Length(), 1e-3f);
  EXPECT_TRUE(tween->playing());
}

// MultiLapFrameFiresPerPass runs 0.5 + 2 * 1.3 = 3.1, crossing 1, 2 and 3 for three endings. The
// two ends are not symmetric: landing on the end leaves t at 0, while 0.5 - 3 * 1 / 2 = -1 lands
// on the beginning and leaves t at 1. The clamp rows would differ without the clamp, as speed 250
// would add 1.25 instead of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, Advance,
    ::testing::Values(
        AdvanceCase{"WithinALap", 0.2f, 1, 10, {1}, false, 0.3f, 0, 0},
        AdvanceCase{"PassingTheEndOnce", 0.95f, 1, 1, {0.1f}, false, 0.05f, 1, 0},
        AdvanceCase{"LandingExactlyOnTheEnd", 0.5f, 1, 1, {0.5f}, false, 0, 1, 0},
        AdvanceCase{
            "OneLapTakesDurationOverSpeed", 0, 2, 1, {0.125f, 0.125f, 0.125f, 0.125f, 0.125f}, false, 0.25f, 1, 0},
        AdvanceCase{"MultiLapFrameFiresPerPass", 0.5f, 2, 1, {1.3f}, false, 0.1f, 3, 0},
        AdvanceCase{"NegativeSpeedPassingTheBeginning", 0.05f, -1, 1, {0.1f}, false, 0.95f, 0, 1},
        AdvanceCase{"NegativeMultiLapLandingOnTheBeginning", 0.5f, -3, 2, {1}, false, 1, 0, 2},
        AdvanceCase{"ZeroSpeedReplacesTheObject", 0.3f, 0, 1, {0.5f}, false, 0.3f, 0, 0},
        AdvanceCase{"SpeedClampedTo100", 0.1f, 250, 100, {0.5f}, false, 0.6f, 0, 0},
        AdvanceCase{"NegativeSpeedClampedToMinus100", 0.9f, -250, 100, {0.5f}, false, 0.4f, 0, 0},
        AdvanceCase{"DurationFloorOfOneHundredth", 0.2f, 1, 0, {0.005f}, false, 0.7f, 0, 0},
        AdvanceCase{"ReplayThenANegativeFirstFrameArrivesAtTheBeginningAtOnce", 0.6f, -1, 4, {0.1f}, true, 0.975f, 0, 1},
        AdvanceCase{"ReplayThenForward", 0.6f, 1, 4, {0.1f}, true, 0.025f, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A one-shot used as a timer: replayed before frame 0 and again from its own
// end event, each second of 60 frames ends on its frame; single-precision
// sums of 1/60 fall just short of 1 and would end every step a frame late.
TEST_F(TweenOnCircle, OnceStepsOfWholeFramesEndOnTheirFrame) {
  tween->wrap = TweenWrap::Once;
  tween->SetDuration(1);
  std::vector<int64_t> endedOn;
  // Replays from inside the end event twice; the third end is left alone, so the tween stops there
  // and the frames that remain add no fourth entry.
  tween->onArriveAtEnding.push_back([&] {
    endedOn.push_back(world.time.frameCount);
    if (endedOn.size() < 3) tween->Replay();
  });
  tween->Replay();
  for (int i = 0; i < 240; ++i) world.Frame(1.0f / 60);
  EXPECT_EQ(endedOn, (std::vector<int64_t>{60, 120, 180}));
  EXPECT_FALSE(tween->playing());
}

TEST_F(TweenOnCircle, SettersClampAndExplicitSetsFireNoEvent) {
  tween->SetSpeed(1000);
  EXPECT_EQ(tween->speed(), ProgressTween::kMaxSpeed);
  tween->SetSpeed(-1000);
  EXPECT_EQ(tween->speed(), -ProgressTween::kMaxSpeed);
  tween->SetDuration(-3);
  EXPECT_EQ(tween->duration(), ProgressTween::kMinDuration);
  // SetT places the follower at once, without a frame, and reaching 0 or 1 this way is not an
  // arrival, so both logs stay empty.
  tween->SetT(1.5f);
  EXPECT_EQ(tween->t(), 1);
  EXPECT_NEAR(follower->distance(), Length(), 1e-4f);
  tween->SetT(-0.5f);
  EXPECT_EQ(tween->t(), 0);
  EXPECT_TRUE(endingsAt.empty());
  EXPECT_TRUE(beginningsAt.empty());
}

// What a tween foresees for its next step is where that step puts its
// follower, to the bit; a step that fires an event, or waits out a delay, is
// not foreseen.
TEST_F(TweenOnCircle, AForeseenDistanceIsTheOneTheNextStepGives) {
  tween->delay = 0.05f;
  tween->SetDuration(0.7f);
  tween->SetSpeed(-1.3f);
  tween->SetT(0.4f);
  tween->Replay();
  int foreseen = 0, events = 0;
  for (int frame = 0; frame < 200; ++frame) {
    const float dt = frame % 7 == 0 ? 0.05f : 1.0f / 60;
    // The speed is negative, so a wrap counts as a beginning and the size of beginningsAt is
    // enough to spot an event.
    const size_t before = beginningsAt.size();
    float distance = -1;
    // Asked before the frame and with the same dt the frame will use; afterwards t has already
    // moved.
    const bool saw = tween->ForeseeDistance(dt, &distance);
    world.Frame(dt);
    if (beginningsAt.size() != before) {
      ++events;
      EXPECT_FALSE(saw) << "frame " << frame << " fired an event";
    } else if (saw) {
      ++foreseen;
      EXPECT_TRUE(SameBits(follower->distance(), distance)) << "frame " << frame;
    }
  }
  // Floors that keep the loop from passing with nothing compared: about 1.86 laps a second over
  // some 4.3 s gives several events, and more than 150 of the 200 frames must be foreseen.
  EXPECT_GT(events, 1);
  EXPECT_GT(foreseen, 150);
  tween->Stop();
  float distance;
  EXPECT_FALSE(tween->ForeseeDistance(0.1f, &distance)) << "a stopped tween does not step";
}

TEST_F(TweenOnCircle, StoppedTweenFreezesTAndTheObject) {
  tween->SetT(0.4f);
  tween->Play();
  world.Frame(0.1f);
  tween->Stop();
  Vec3 frozen = runner->transform().position();
  float t = tween->t();
  for (int i = 0; i < 5; ++i) world.Frame(0.1f);
  EXPECT_EQ(tween->t(), t);
  EXPECT_EQ(runner->transform().position(), frozen);
  EXPECT_FALSE(tween->playing());
}

TEST_F(TweenOnCircle, BindingActsOnlyWhileTheObjectIsActive) {
  tween->SetT(0.25f);
  tween->Play();
  runner->SetActive(false);
  world.Frame(0.5f);
  EXPECT_EQ(tween->t(), 0.25f) << "no advance while inactive";
  tween->SetT(0.75f);
  EXPECT_EQ(tween->t(), 0.75f) << "t is stored";
  EXPECT_NEAR(follower->distance(), 0.25f * Length(), 1e-4f) << "but the follower is not moved";
  follower->SetDistance(0.5f * Length());
  EXPECT_NEAR(runner->transform().position().x, -CirclePath::kRadius, 1e-3f)
      << "the follower itself places its object while inactive";
  runner->SetActive(true);
  // Zero speed lets the frame place the follower without advancing t, so the distance shows the
  // value stored while inactive.
  tween->SetSpeed(0);
  world.Frame(0.1f);
  EXPECT_NEAR(follower->distance(), 0.75f * Length(), 1e-3f) << "active again, t places the follower";
}

TEST_F(TweenOnCircle, InstantiatedCopyDrivesItsOwnFollower) {
  tween->SetT(0.25f);
  SceneObject* copy = world.Instantiate(*runner);
  auto* copyTween = copy->GetComponent<ProgressTween>();
  auto* copyFollower = copy->GetComponent<PathFollower>();
  ASSERT_NE(copyTween, nullptr);
  // The copy's pointer must lead to its own follower; if it still held the original's, setting t
  // on the copy would move the original.
  EXPECT_EQ(copyTween->follower, copyFollower);
  copyTween->SetT(0.5f);
  EXPECT_NEAR(copyFollower->distance(), 0.5f * Length(), 1e-3f);
  EXPECT_NEAR(follower->distance(), 0.25f * Length(), 1e-3f) << "the original stays where it was";
}

}  // namespace
}  // namespace lapswap::test
