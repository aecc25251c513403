/*
 * Plays short input scripts against a world and checks the input each frame sees. Play clears the
 * world's input, lets the player write into it, keeps a copy and only then runs the frame, so
 * in[n] is what script frame n produced, counting from 0. The tests compare neighbouring frames of
 * that list to follow a touch or key from press to release. Effects that are not input, such as
 * clicks, pauses and the quit request, are read from the world, its components or the log.
 */
#include "platform/null/script_player.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "inline_script.h"

namespace lapswap {
namespace {

/// Plays `script` for `frames` frames as the headless runner does and keeps
/// each frame's input.
std::vector<Input> Play(World& world, const std::string& script, int frames) {
  ScriptPlayer player(Script(script));
  std::vector<Input> seen;
  for (int i = 0; i < frames; ++i) {
    // Starting from empty input means a touch or key flag reaches the next frame only if the
    // player writes it again.
    world.input = Input{};
    player.Apply(world);
    // The copy is taken before the frame runs, so nothing the frame does to the input can show in
    // it.
    seen.push_back(world.input);
    world.Frame(1.0f / 60);
  }
  return seen;
}

// Keeps the argument of each callback in order, so a test checks both how many came and which way
// each went.
struct PauseRecorder : ComponentOf<PauseRecorder> {
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

TEST(ScriptPlayer, TapIsACentreTouchDownOneFrameAndUpTheNext) {
  World world;
  world.screen.Resize(540, 960);
  std::vector<Input> in = Play(world, "2 tap\n", 5);
  EXPECT_EQ(in[1].touchCount(), 0);
  ASSERT_EQ(in[2].touchCount(), 1);
  EXPECT_EQ(in[2].touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(in[2].touches[0].position, (Vec2{270, 480}));
  ASSERT_EQ(in[3].touchCount(), 1);
  EXPECT_EQ(in[3].touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(in[4].touchCount(), 0);
}

// A key goes down on its frame and up on the next, doing what it does in a
// window: the tap keys tap the centre, Enter also confirms, the back keys act
// on release, F11 asks for fullscreen.
TEST(ScriptPlayer, KeysActAsInAWindow) {
  struct Case {
    const char* key;
    bool tap, confirm, backOnRelease, fullscreen;
  };
  const Case cases[] = {{"return", true, true, false, false},  {"space", true, false, false, false},
                        {"up", true, false, false, false},     {"right", true, false, false, false},
                        {"escape", false, false, true, false}, {"backspace", false, false, true, false},
                        {"f11", false, false, false, true}};
  for (const Case& c : cases) {
    // All keys share the expectations below, so the trace names the key in a failure.
    SCOPED_TRACE(c.key);
    World world;
    world.screen.Resize(540, 960);
    std::vector<Input> in = Play(world, std::string("1 key ") + c.key + "\n", 4);
    EXPECT_EQ(in[1].touchCount(), c.tap ? 1 : 0);
    if (c.tap) {
      EXPECT_EQ(in[1].touches[0].phase, TouchPhase::Began);
      EXPECT_EQ(in[1].touches[0].position, (Vec2{270, 480}));
      ASSERT_EQ(in[2].touchCount(), 1);
      EXPECT_EQ(in[2].touches[0].phase, TouchPhase::Ended);
    }
    EXPECT_EQ(in[1].playKeyDown, c.confirm);
    EXPECT_EQ(in[1].fullscreenKeyDown, c.fullscreen);
    EXPECT_FALSE(in[1].backKeyUp);
    EXPECT_EQ(in[2].backKeyUp, c.backOnRelease);
    // Each flag lasts one frame: those set on frame 1 are gone on frame 2, and the back release of
    // frame 2 is gone on frame 3.
    EXPECT_FALSE(in[2].playKeyDown || in[2].fullscreenKeyDown || in[3].backKeyUp);
  }
  // The key is called "return" in scripts, so "enter" is refused. The message counts script lines
  // from 1 and does not use the frame number, 3.
  Result<InputScript> unknownKey = ParseInputScript("3 key enter\n");
  ASSERT_FALSE(unknownKey);
  EXPECT_NE(unknownKey.ErrorMessage().find("input script line 1"), std::string::npos) << unknownKey.ErrorMessage();
  EXPECT_FALSE(ParseInputScript("3 key\n"));
}

TEST(ScriptPlayer, ScriptPixelsCountFromTheTopLeft) {
  World world;
  world.screen.Resize(540, 960);
  std::vector<Input> in = Play(world, "0 touch 100 60\n", 1);
  ASSERT_EQ(in[0].touchCount(), 1);
  // Touch positions count up from the bottom, so script row 60 becomes 960 - 60 = 900.
  EXPECT_EQ(in[0].touches[0].position, (Vec2{100, 900}));
}

TEST(ScriptPlayer, HeldFingerGoesThroughEveryPhase) {
  World world;
  std::vector<Input> in = Play(world, "1 down 10 10\n3 move 20 30\n5 up 25 35\n", 7);
  // Frames 2 and 4 have no script line, yet the held finger must still be reported, as Stationary.
  const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Stationary,
                                 TouchPhase::Ended};
  for (int f = 1; f <= 5; ++f) {
    ASSERT_EQ(in[f].touchCount(), 1) << f;
    EXPECT_EQ(in[f].touches[0].phase, expected[f - 1]) << f;
  }
  // The screen is not resized in this test, so 930 = 960 - 30 relies on a new world being 960
  // high.
  EXPECT_EQ(in[3].touches[0].position, (Vec2{20, 930}));
  // The lift takes the position on its own line, 960 - 35 = 925, and not that of the last move.
  EXPECT_EQ(in[5].touches[0].position, (Vec2{25, 925}));
  EXPECT_EQ(in[0].touchCount(), 0);
  EXPECT_EQ(in[6].touchCount(), 0);
}

TEST(ScriptPlayer, UpOnTheFrameOfDownLiftsOnTheNextFrame) {
  World world;
  std::vector<Input> in = Play(world, "0 down 10 10\n0 up 10 10\n", 3);
  EXPECT_EQ(in[0].touches.at(0).phase, TouchPhase::Began);
  // A touch has one phase a frame, so the lift waits a frame to let Began be seen.
  EXPECT_EQ(in[1].touches.at(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in[2].touchCount(), 0);
}

TEST(ScriptPlayer, TapWhileAFingerIsHeldIsASecondFinger) {
  World world;
  std::vector<Input> in = Play(world, "0 down 10 10\n1 tap\n", 3);
  ASSERT_EQ(in[1].touchCount(), 2);
  EXPECT_EQ(in[1].touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(in[1].touches[1].phase, TouchPhase::Began);
  // Different ids let game code tell the tap from the finger that is still down.
  EXPECT_NE(in[1].touches[0].fingerId, in[1].touches[1].fingerId);
}

TEST(ScriptPlayer, FingerlessMovesAndUpsAreLoggedAndIgnored) {
  World world;
  // The log is shared between tests, so lines left by an earlier one would spoil the count.
  ClearLog();
  std::vector<Input> in = Play(world, "0 move 1 1\n1 up 1 1\n", 2);
  EXPECT_EQ(in[0].touchCount() + in[1].touchCount(), 0);
  ASSERT_EQ(LogLines().size(), 2u);
  EXPECT_NE(LogLines()[0].find("input script line 1"), std::string::npos);
}

TEST(ScriptPlayer, ClickPressesTheNamedButtonOrSaysWhyNot) {
  World world;
  int clicks = 0;
  world.Create("Play")->AddComponent<UiButton>()->onClick = [&] { ++clicks; };
  world.Create("Plain");
  world.Create("Locked")->AddComponent<UiButton>()->interactable = false;
  ClearLog();
  Play(world, "0 click Play\n1 click Missing\n2 click Plain\n3 click Locked\n", 4);
  EXPECT_EQ(clicks, 1);
  // The click that worked logs nothing; the three that failed log one line each, in script order.
  ASSERT_EQ(LogLines().size(), 3u);
  EXPECT_NE(LogLines()[0].find("no active object"), std::string::npos);
  EXPECT_NE(LogLines()[1].find("no button"), std::string::npos);
  EXPECT_NE(LogLines()[2].find("not interactable"), std::string::npos);
}

TEST(ScriptPlayer, BackPauseResumeAndQuit) {
  World world;
  auto* recorder = world.Create("R")->AddComponent<PauseRecorder>();
  std::vector<Input> in = Play(world, "1 back\n2 pause\n3 resume\n4 quit\n", 5);
  EXPECT_FALSE(in[0].backKeyUp);
  EXPECT_TRUE(in[1].backKeyUp);
  EXPECT_FALSE(in[2].backKeyUp);
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(world.app.quitRequested());
}

}  // namespace
}  // namespace lapswap
