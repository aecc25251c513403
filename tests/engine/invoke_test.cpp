// Delayed calls by method name, and messages sent by name.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "recorder.h"

namespace lapswap::test {
namespace {

// Runs named calls on one Recorder component and reads the outcome from the text log it writes.
// The fixture builds the component, plays one frame so that its creation lines are over, and
// empties the log; a test then schedules calls, steps frames of 0.1 s with Run and counts or
// compares log lines. The two plain tests at the end make their own worlds, for messages that
// arrive without any frame and for refused parent changes.
class Invoke : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = world.Create("Owner");
    r = owner->AddComponent<Recorder>(&log, "R");
    world.Frame(0.1f);
    log.clear();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(0.1f);
  }
  int Pings() const { return static_cast<int>(std::count(log.begin(), log.end(), "R.Ping")); }

  World world;
  Log log;
  SceneObject* owner = nullptr;
  Recorder* r = nullptr;
};

TEST_F(Invoke, CallsTheNamedMethodOnceWhenItsDelayHasPassed) {
  // Two frames bring 0.2 s, short of 0.25; the third brings 0.3 and the call runs.
  r->Invoke("Ping", 0.25f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  EXPECT_TRUE(r->IsInvoking());
  EXPECT_FALSE(r->IsInvoking("Echo"));
  Run(2);
  EXPECT_EQ(Pings(), 0);
  Run(1);
  EXPECT_EQ(Pings(), 1);
  EXPECT_FALSE(r->IsInvoking("Ping"));
  Run(5);
  EXPECT_EQ(Pings(), 1);
}

TEST_F(Invoke, FollowsScaledGameTime) {
  // At half speed a frame of 0.1 s adds 0.05 s of game time, so the delay of 0.1 is reached on the
  // second frame, not the first.
  world.time.timeScale = 0.5f;
  r->Invoke("Ping", 0.1f);
  Run(1);
  EXPECT_EQ(Pings(), 0);
  Run(1);
  EXPECT_EQ(Pings(), 1);
}

TEST_F(Invoke, CancelByNameLeavesOtherNamesAndCancelAllClearsEverything) {
  r->Invoke("Ping", 0.1f);
  r->Invoke("Echo", 0.1f);
  r->CancelInvoke("Ping");
  EXPECT_FALSE(r->IsInvoking("Ping"));
  EXPECT_TRUE(r->IsInvoking("Echo"));
  Run(1);
  EXPECT_EQ(log, (Log{"R.Update", "R.Echo(?)"}));
  r->Invoke("Ping", 0.1f);
  r->Invoke("Echo", 0.1f);
  r->CancelInvoke();
  EXPECT_FALSE(r->IsInvoking());
  log.clear();
  Run(2);
  EXPECT_EQ(log, (Log{"R.Update", "R.Update"}));
}

TEST_F(Invoke, SurvivesDeactivationOfItsObject) {
  // One frame leaves the call pending at 0.1 s and the second passes 0.15, both with the object
  // inactive.
  r->Invoke("Ping", 0.15f);
  owner->SetActive(false);
  Run(2);
  EXPECT_EQ(Pings(), 1);
}

TEST_F(Invoke, DiesWithItsComponent) {
  r->Invoke("Ping", 0.15f);
  // The object goes at the end of the first frame, at 0.1 s, before the call falls due at 0.15.
  world.Destroy(owner);
  Run(3);
  EXPECT_EQ(Pings(), 0);
}

TEST_F(Invoke, AnUnknownNameIsToldOnceWithTheTypeAndNothingIsScheduled) {
  // This empties the engine's own log lines, which LogLines returns; the fixture's log of
  // callbacks is a separate list.
  ClearLog();
  r->Invoke("GoMainManu", 0);
  r->Invoke("GoMainManu", 1);
  EXPECT_FALSE(r->IsInvoking());
  Run(1);
  EXPECT_EQ(log, (Log{"R.Update"}));
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("Invoke(\"GoMainManu\")"), std::string::npos) << LogLines()[0];
  EXPECT_NE(LogLines()[0].find("test::Recorder has no method"), std::string::npos) << LogLines()[0];
  EXPECT_NE(LogLines()[0].find("DeclareMethods"), std::string::npos) << "the remedy";
}

TEST_F(Invoke, DueCallsRunEarliestFirstAndACallScheduledByOneWaitsForALaterFrame) {
  // Scheduled in the reverse of their due order, and both due within one frame of 0.1 s, so the
  // log shows which order wins.
  r->Invoke("Echo", 0.08f);
  r->Invoke("Ping", 0.02f);
  int pingsSeen = 0;
  r->onEvent = [&](Recorder& self, const std::string& what) {
    // Only the first Ping schedules another; without the count each Ping would schedule the next
    // and the total would not settle at 2.
    if (what == "Ping" && ++pingsSeen == 1) self.Invoke("Ping", 0);
  };
  Run(1);
  EXPECT_EQ(log, (Log{"R.Update", "R.Ping", "R.Echo(?)"}));
  Run(1);
  EXPECT_EQ(Pings(), 2);
}

TEST(SendMessage, ReachesEveryComponentThatDeclaresTheNameAndOneNobodyDeclaresIsToldOnce) {
  World world;
  Log log;
  SceneObject* target = world.Create("Target");
  target->AddComponent<Recorder>(&log, "A");
  target->AddComponent<Recorder>(&log, "B");
  ClearLog();
  world.SendMessage(target, "Echo", std::string("hi"));
  world.SendMessage(target, "Nobody");
  world.SendMessage(target, "Nobody");
  // A null target is passed over without a log line, so the count below stays at one.
  world.SendMessage(nullptr, "Echo");
  Log expected{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Echo(hi)", "B.Echo(hi)"};
  EXPECT_EQ(log, expected);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("SendMessage(\"Nobody\"): no component of \"Target\""), std::string::npos)
      << LogLines()[0];
}

TEST(SetParent, AParentChangeThatWouldMakeACycleIsRefusedAndTold) {
  World world;
  SceneObject* top = world.Create("Top");
  SceneObject* child = world.Create("Child", top);
  ClearLog();
  top->SetParent(child);
  top->SetParent(top);
  EXPECT_EQ(top->parent(), nullptr);
  EXPECT_EQ(child->parent(), top);
  ASSERT_EQ(LogLines().size(), 2u);
  EXPECT_NE(LogLines()[0].find("\"Top\" cannot go under \"Child\", which is one of its own descendants"),
            std::string::npos)
      << LogLines()[0];
  EXPECT_NE(LogLines()[1].find("which is itself"), std::string::npos) << LogLines()[1];
}

}  // namespace
}  // namespace lapswap::test
