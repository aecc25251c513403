// Dialog slides frame by frame: the five legs of a slide-in, the dip and exit
// of a slide-out, requests during a slide, and the close through animation.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "front_end_fixture.h"
#include "ui/anim_deactive.h"
#include "ui/dialog_slide.h"

namespace lapswap {
namespace {

// Drives a sliding dialog through whole slides, mostly in 1 ms frames, and checks where it heads,
// how fast, and when it hides. MakeDialog leaves the dialog inactive so that a test can still set
// fields; activating it starts the slide-in, and RunLegs steps frames until it rests. A slide-out
// request is ignored before that rest, so tests of the way out finish the slide-in first. The last
// test closes a dialog through an animation clip instead. The short frame keeps the overshoot at a
// turn small: 0.03 at speed 30.
constexpr float kDt = 0.001f;

class DialogSlideTest : public FrontEndTest {
 protected:
  /// An inactive dialog that slides its own object from y = 10 to y = 0.
  DialogSlide* MakeDialog(Vec3 start = {0, 10, 0}, Vec3 end = {0, 0, 0}) {
    World::BuildScope scope(world_);
    dialog_ = world_.Create("Dlg");
    auto* s = dialog_->AddComponent<DialogSlide>();
    s->goObjToMove = dialog_;
    s->startPos = start;
    s->endPos = end;
    dialog_->SetActive(false);
    return s;
  }
  /// Runs frames until the slide stops (or `limit` frames), recording every leg.
  struct Leg {
    float target;
    float speed;
  };
  std::vector<Leg> RunLegs(DialogSlide* s, int limit = 20000) {
    // The first leg is read before any frame runs, so the dialog must already be active when this
    // is called.
    std::vector<Leg> legs{{s->targetPos().y, s->currentSpeed()}};
    // The limit is 20 s of game time, so a slide that does not end gives a failed check instead of
    // a hang.
    for (int i = 0; i < limit && s->IsCurrentlySliding(); ++i) {
      world_.Frame(kDt);
      // A new leg shows as a change of target or speed. The state is asked again after the frame
      // so that values left when the slide stops are not taken for a leg.
      if (s->IsCurrentlySliding() && (s->targetPos().y != legs.back().target || s->currentSpeed() != legs.back().speed))
        legs.push_back({s->targetPos().y, s->currentSpeed()});
    }
    return legs;
  }
  float Y() const { return dialog_->transform().localPosition.y; }

  SceneObject* dialog_ = nullptr;
};

TEST_F(DialogSlideTest, SlideInRunsFiveShrinkingSlowingLegsAndRestsAtEnd) {
  DialogSlide* s = MakeDialog();
  dialog_->SetActive(true);
  EXPECT_EQ(s->direction(), DialogSlide::Vertical);
  EXPECT_FLOAT_EQ(Y(), 10);
  std::vector<Leg> legs = RunLegs(s);
  // Each leg aims past the rest point on the other side, by 0.1 less than the one before, at half
  // the speed.
  const Leg expected[] = {{-0.4f, 30}, {0.3f, 15}, {-0.2f, 7.5f}, {0.1f, 3.75f}, {0.0f, 1.875f}};
  ASSERT_EQ(legs.size(), std::size(expected));
  for (size_t i = 0; i < legs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(legs[i].target, expected[i].target, 1e-6);
    EXPECT_FLOAT_EQ(legs[i].speed, expected[i].speed);
  }
  // The last overshoot is the float remainder of 0.4 - 4 x 0.1, a hair below the rest.
  EXPECT_GT(std::abs(legs.back().target), 0.0f);
  EXPECT_LT(std::abs(legs.back().target), 1e-7f);
  EXPECT_FALSE(s->isSlidingIn());
  // The dialog may stop up to one frame's step, 0.001875, away from the end position.
  EXPECT_NEAR(Y(), 0, 1.875f * kDt + 1e-6f);
  EXPECT_TRUE(dialog_->activeSelf());
}

TEST_F(DialogSlideTest, SlideOutDipsPastRestThenLeavesBeyondStartAndHides) {
  DialogSlide* s = MakeDialog();
  dialog_->SetActive(true);
  RunLegs(s);
  s->SlideOut();
  EXPECT_FLOAT_EQ(s->currentSpeed(), 15);
  EXPECT_NEAR(s->targetPos().y, -0.4f, 1e-6);
  float lowest = Y();
  bool exitLeg = false;
  // The dip from 0 to -0.4 at speed 15 and the exit to 10.1 at 30 take about 0.38 s, far below the
  // limit of 5 s.
  for (int i = 0; i < 5000 && s->isSlidingOut(); ++i) {
    world_.Frame(kDt);
    lowest = std::min(lowest, Y());
    // down() turning false marks the change from dip to exit; the flag makes the checks run on the
    // first such frame only.
    if (!exitLeg && !s->down()) {
      exitLeg = true;
      EXPECT_FLOAT_EQ(s->currentSpeed(), 30);
      EXPECT_NEAR(s->targetPos().y, 10.1f, 1e-5);
    }
  }
  EXPECT_TRUE(exitLeg);
  EXPECT_NEAR(lowest, -0.4f, 15 * kDt + 1e-5f);
  // The exit aims 0.1 beyond the start position and is not pulled back to it.
  EXPECT_GE(Y(), 10.1f);
  EXPECT_FALSE(dialog_->activeSelf());
}

TEST_F(DialogSlideTest, ActivationRestartsFromStartEvenWhenResting) {
  DialogSlide* s = MakeDialog();
  dialog_->SetActive(true);
  RunLegs(s);
  dialog_->SetActive(false);
  dialog_->SetActive(true);
  EXPECT_FLOAT_EQ(Y(), 10);
  EXPECT_TRUE(s->isSlidingIn());
}

TEST_F(DialogSlideTest, SlideOutDuringSlideInIsIgnoredButForcedDeactivationStillFires) {
  DialogSlide* s = MakeDialog();
  s->forceDisable = true;
  // The whole slide-in takes about 0.59 s, so 0.5 s falls in its fourth leg. The checks below look
  // at 0.41 s, still shown, and at 0.61 s, hidden.
  s->forceDisableTime = 0.5f;
  dialog_->SetActive(true);
  Frames(10, kDt);
  s->SlideOut();
  EXPECT_TRUE(s->isSlidingIn());
  EXPECT_FALSE(s->isSlidingOut());
  Frames(400, kDt);
  EXPECT_TRUE(dialog_->activeSelf());
  Frames(200, kDt);
  EXPECT_FALSE(dialog_->activeSelf());
  // Hidden mid-slide it is at rest: the next activation slides in anew.
  dialog_->SetActive(true);
  EXPECT_FLOAT_EQ(Y(), 10);
}

// With no distance there is no direction, so no leg ever ends. The dialog still counts as sliding
// in after 5 s, and that is why the SlideOut request has no effect.
TEST_F(DialogSlideTest, EqualStartAndEndNeverFinishSlidingIn) {
  DialogSlide* s = MakeDialog({1, 2, 0}, {1, 2, 0});
  dialog_->SetActive(true);
  Frames(100, 0.05f);
  EXPECT_EQ(s->direction(), DialogSlide::None);
  EXPECT_TRUE(s->isSlidingIn());
  s->SlideOut();
  EXPECT_FALSE(s->isSlidingOut());
}

TEST_F(DialogSlideTest, LongFrameMovesAtMostOneSecondOfTravel) {
  MakeDialog({0, 100, 0}, {0, 0, 0});
  dialog_->SetActive(true);
  world_.Frame(3.0f);
  // The step is cut to 1 s: 100 - 30 x 1 = 70. The full 3 s would have brought it to 10.
  EXPECT_NEAR(Y(), 70, 1e-4);
}

TEST_F(DialogSlideTest, BackdropFadesInAndOutAndSlideOutEndCanBeSentTwice) {
  DialogSlide* s = MakeDialog();
  SceneObject* receiver;
  auto ends = std::make_shared<int>(0);
  {
    World::BuildScope scope(world_);
    SceneObject* backdrop = world_.Create("Backdrop");
    backdrop->AddComponent<SpriteRenderer>()->color = {0.2f, 0.3f, 0.4f, 1};
    s->goBackground = backdrop;
    s->backgroundAlpha = 0.8f;
    s->backgroundFadingSpeed = 20;  // the fade-out ends before the exit leg
    receiver = world_.Create("Receiver");
    struct Counter : ComponentOf<Counter> {
      std::shared_ptr<int> n;
      void DeclareMethods(MethodTable& m) override {
        // The slide reports its end by method name, so the receiver has to register that name here
        // to be reached.
        m.Add("OnSlidingOutEnd", [this] { ++*n; });
      }
    };
    receiver->AddComponent<Counter>()->n = ends;
    s->goMsgReceiver = receiver;
  }
  SpriteRenderer* backdrop = world_.Find("Backdrop")->GetComponent<SpriteRenderer>();
  dialog_->SetActive(true);
  EXPECT_FLOAT_EQ(backdrop->color.a, 0);
  Frames(2000, kDt);
  EXPECT_FLOAT_EQ(backdrop->color.a, 0.8f);
  EXPECT_FLOAT_EQ(backdrop->color.r, 0.2f);
  s->SlideOut();
  Frames(3000, kDt);
  EXPECT_LE(backdrop->color.a, 0.05f);
  // One slide-out reaches the receiver twice when the backdrop fades this fast, so a handler of
  // this message must bear a repeat.
  EXPECT_EQ(*ends, 2);
  EXPECT_FALSE(dialog_->activeSelf());
}

TEST_F(DialogSlideTest, AnimDeactiveHidesAtTheEndOfTheFrameOfTheCloseEvent) {
  SceneObject* dlg;
  {
    World::BuildScope scope(world_);
    dlg = world_.Create("Dlg");
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "Shown";
    // The resting state has no clip; it only gives the "*" transition a state to leave.
    controller->states["Shown"] = nullptr;
    auto close = std::make_shared<AnimationClip>();
    close->length = 0.25f;
    close->events.push_back({0.25f, AnimDeactive::kCloseEvent});
    controller->states["Closing"] = close;
    AnimatorTransition t;
    t.from = "*";
    t.to = "Closing";
    t.trigger = AnimDeactive::kCloseTrigger;
    controller->transitions.push_back(t);
    dlg->AddComponent<Animator>()->controller = controller;
    dlg->AddComponent<AnimDeactive>();
    struct Watcher : ComponentOf<Watcher> {
      int framesSeenClosing = 0;
      void Update() override { ++framesSeenClosing; }
    };
    dlg->AddComponent<Watcher>();
  }
  world_.Frame(0.1f);
  dlg->GetComponent<AnimDeactive>()->CloseDialog();
  // The request is only a trigger at this point. The animator acts on it in the frames that
  // follow, so the dialog stays active for two more.
  EXPECT_TRUE(dlg->GetComponent<Animator>()->IsTriggerSet("CloseDialog"));
  Frames(2, 0.1f);
  EXPECT_TRUE(dlg->activeSelf());
  world_.Frame(0.1f);  // passes 0.25 s into the close clip
  EXPECT_FALSE(dlg->activeSelf());
}

}  // namespace
}  // namespace lapswap
