// Animator: triggers and bools move between states; timed clip events call
// named methods of the object's components.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/world.h"
#include "recorder.h"

namespace lapswap::test {
namespace {

AnimatorTransition Transition(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  return t;
}

// Builds new clips on each call, so a test can edit the clips of one controller without changing
// those of another.
std::shared_ptr<AnimatorController> RunnerController() {
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = "Idle";
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "Idle";
  idle->loop = true;
  idle->length = 0.5f;
  idle->events = {{0.25f, "Ping"}};
  auto crash = std::make_shared<AnimationClip>();
  crash->name = "Crash";
  crash->length = 0.25f;
  crash->events = {{0.15f, "Echo"}};
  // "Run" has no clip, so it has no timed events and no clip end to leave by; only its bool or the
  // "*" transition leads out.
  c->states = {{"Idle", idle}, {"Run", nullptr}, {"Crash", crash}};
  AnimatorTransition run = Transition("Idle", "Run");
  run.boolParam = "Run";
  AnimatorTransition stop = Transition("Run", "Idle");
  stop.boolParam = "Run";
  stop.boolValue = false;
  AnimatorTransition killed = Transition("*", "Crash");
  killed.trigger = "Killed";
  AnimatorTransition recovered = Transition("Crash", "Idle");
  recovered.onClipEnd = true;
  c->transitions = {run, stop, killed, recovered};
  return c;
}

class AnimatorModel : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* o = world.Create("Runner");
    o->AddComponent<Recorder>(&log, "R");
    anim = o->AddComponent<Animator>();
    // Set after AddComponent, so the animator has to pick up its default state from a controller
    // that arrives late.
    anim->controller = RunnerController();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(0.1f);
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

  World world;
  Log log;
  Animator* anim = nullptr;
};

TEST_F(AnimatorModel, TimedEventOfALoopingClipFiresOncePerPass) {
  Run(2);
  EXPECT_EQ(anim->currentState(), "Idle") << "a controller set after creation starts in its default state";
  EXPECT_EQ(Count("R.Ping"), 0);
  Run(1);
  EXPECT_EQ(Count("R.Ping"), 1) << "0.25 s passed in the third frame";
  // Eight frames make 0.8 s. With a 0.5 s loop the event falls due at 0.25 s and 0.75 s, and next
  // at 1.25 s.
  Run(5);
  EXPECT_EQ(Count("R.Ping"), 2) << "0.8 s: once more at 0.75 s";
}

TEST_F(AnimatorModel, BoolParameterSwitchesStatesBothWays) {
  anim->SetBool("Run", true);
  Run(1);
  EXPECT_EQ(anim->currentState(), "Run");
  EXPECT_TRUE(anim->GetBool("Run"));
  anim->SetBool("Run", false);
  Run(1);
  EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorModel, TriggerIsConsumedByItsTransitionAndTheClipEndLeadsOn) {
  Run(1);
  anim->SetTrigger("Killed");
  Run(1);
  EXPECT_EQ(anim->currentState(), "Crash");
  EXPECT_FALSE(anim->IsTriggerSet("Killed"));
  // The frame that enters "Crash" counts towards its clip: 0.1 s there and 0.2 s after this frame,
  // which passes the event at 0.15 s. The next frame reaches 0.3 s and so passes the clip's end.
  Run(1);
  EXPECT_EQ(Count("R.Echo(?)"), 1) << "the crash clip's event at 0.15 s";
  Run(1);
  EXPECT_EQ(anim->currentState(), "Idle") << "the crash clip ended at 0.25 s";
  EXPECT_EQ(Count("R.Echo(?)"), 1);
}

TEST_F(AnimatorModel, AControllerPutInPlaysItsOwnClipOfTheState) {
  Run(1);
  auto other = RunnerController();
  other->states["Idle"]->events = {{0.25f, "Echo"}};
  // Swapped 0.1 s into the idle clip. The time in the state must carry over: two more frames reach
  // 0.3 s and pass the event, while a restart would reach only 0.2 s and log nothing.
  anim->controller = other;
  Run(2);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(Count("R.Echo(?)"), 1) << "0.25 s into the idle clip, the new controller's event";
  EXPECT_EQ(Count("R.Ping"), 0);
}

TEST_F(AnimatorModel, ReEnablingReturnsToTheDefaultState) {
  anim->SetBool("Run", true);
  Run(1);
  // No frame runs after this, so the bool transition gets no chance to act and the return to
  // "Idle" has to come from re-enabling.
  anim->SetBool("Run", false);
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  EXPECT_EQ(anim->currentState(), "Idle");
}

}  // namespace
}  // namespace lapswap::test
