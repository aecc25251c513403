// Runs in the real "Home" scene as a player meets them: a crash left early
// and a quick restart, an opponent still queued when a run ends, dialogs
// closed twice, a tap's lane change, the countdown's steps, the music of a
// quick restart and the credits links' click.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/game_music_script.h"
#include "engine/audio_source.h"
#include "engine/tween/progress_tween.h"
#include "home_fixture.h"
#include "race/opponent_ctrl.h"
#include "race/quendle_script.h"
#include "race/track_control.h"
#include "ui/run_result.h"

namespace lapswap {
namespace {

// Plays the Home scene through HomeTest's clicks, frames and Back, then judges the result by the
// state, the shown texts, the scene's objects and the trace. The helpers here start a run, let it
// crash and tap; the tests build their situations on top of them. Several tests call ClearRecent
// just before the part they judge, because their checks compare whole event lists or exact counts
// and earlier events would spoil them.
class HomePlay : public HomeTest {
 protected:
  QuendleScript* Runner() { return world_.FindAny("Quendle")->GetComponent<QuendleScript>(); }
  TrackControl* Track() { return home_->trackControls[0]; }
  /// State changes traced since the test began, as "from>to".
  std::vector<std::string> StateChanges() {
    // Reads the traced "state" events, so after ClearRecent the list begins anew with the next
    // change.
    std::vector<std::string> out;
    for (const auto& e : Events("state"))
      out.push_back(e["from"].get<std::string>() + ">" + e["to"].get<std::string>());
    return out;
  }
  // Runs exactly one frame with a touch that has just begun, then empties the input, so that later
  // frames do not see the same touch begin again.
  void TapNow() {
    world_.input.touches.push_back({0, {270, 480}, TouchPhase::Began});
    world_.Frame(kDt);
    world_.input = Input{};
  }
  // Returns void because the ASSERT macros need it; a failed one ends this helper, not the test
  // that called it.
  void StartAndCrash() {
    ASSERT_TRUE(Click("PlayGameBtn"));
    ASSERT_TRUE(RunUntil(GameStates::Play, 5));
    ASSERT_TRUE(RunUntil(GameStates::Killed, 120));  // no taps: the runner meets an opponent
  }
};

TEST_F(HomePlay, ACrashLeftEarlyDoesNotEndTheNextRun) {
  StartAndCrash();
  Frames(30, kDt);
  Back();
  ASSERT_EQ(State(), GameStates::Menu);
  Frames(20, kDt);
  // Drops the first run's changes, so the final comparison sees the second run alone.
  world_.trace.ClearRecent();
  ASSERT_TRUE(Click("PlayGameBtn"));
  Frames(5 * 60, kDt);  // well past the old crash's return to the menu
  // The countdown takes 180 of these 300 frames, which leaves about 120 of play. A return to the
  // menu left over from the old crash would add a third entry and break the equality.
  EXPECT_EQ(StateChanges(), (std::vector<std::string>{"Menu>StartCounting", "StartCounting>Play"}));
}

TEST_F(HomePlay, AnOpponentQueuedWhenTheRunEndsNeverEntersAndNothingEndsInTheMenu) {
  ASSERT_TRUE(Click("PlayGameBtn"));
  ASSERT_TRUE(RunUntil(GameStates::Play, 5));
  QuendleScript* runner = Runner();
  runner->minSwapDistance = 0.6f;  // every target inside the guard window: the opponent waits
  Track()->AddOpponent();
  // A pointer that is set here shows that the opponent is really waiting; without this check the
  // test could pass with nothing queued.
  ASSERT_NE(Track()->addingOpponent, nullptr);
  Back();  // the run is abandoned with the opponent still queued
  ASSERT_EQ(State(), GameStates::Menu);
  // With the guard lifted, only the abandoned run can still keep the opponent out during the 600
  // frames below.
  runner->minSwapDistance = 0;  // now it could enter anywhere
  world_.trace.ClearRecent();
  Frames(10 * 60, kDt);
  EXPECT_TRUE(Events("opponent").empty());
  for (OpponentCtrl* o : Track()->opponents) EXPECT_FALSE(o->gameObject().activeSelf());

  // A contact in the menu, the countdown or after a crash ends nothing.
  OpponentCtrl* other = Track()->opponents[0];
  SceneObject& collider = *other->trBody->gameObject().children()[0];
  for (GameStates s : {GameStates::Menu, GameStates::StartCounting, GameStates::Killed}) {
    // Sets the state directly, without playing up to it, so the contact meets each of the three
    // states in turn.
    Gm().gameState = s;
    // Puts both tweens at the same t, so that distance between the two cannot be the reason the
    // contact is ignored.
    other->tweenInterpolator->SetT(runner->tweenInterpolator->t());
    runner->OnCollisionEnter2D(collider);
    EXPECT_EQ(State(), s);
  }
  EXPECT_TRUE(Events("crash").empty());
  EXPECT_EQ(Gm().gamePrefs->Player->GetTrackScore(0), 0);
}

TEST_F(HomePlay, ADialogClosedTwiceOpensAgainAndStaysOpen) {
  // One way to close a dialog twice, with the button that opens the dialog and the object name to
  // look for. The first and last gestures share SettingsDlg, so each round has to leave it closed.
  struct Gesture {
    const char* name;
    const char* opener;
    const char* dialog;
    std::function<void()> closeTwice;
  };
  const Gesture gestures[] = {
      {"double click on the close button", "SettingsButton", "SettingsDlg",
       [this] {
         Click("SettingsExit");
         // One frame passes between the clicks, so the second arrives just after the first has
         // been handled. The clicks' results are not checked; the loop below judges only the
         // dialog.
         world_.Frame(kDt);
         Click("SettingsExit");
       }},
      {"double tap on a track card", "ChangeTrack", "SelectTrackDlg",
       [this] {
         Click("PlayTrack1");
         world_.Frame(kDt);
         Click("PlayTrack1");
       }},
      {"escape pressed twice", "SettingsButton", "SettingsDlg",
       [this] {
         Back();
         Back();
       }},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.name);
    ASSERT_TRUE(Click(g.opener));
    Frames(30, kDt);
    g.closeTwice();
    Frames(30, kDt);
    ASSERT_FALSE(world_.Find(g.dialog));
    ASSERT_TRUE(Click(g.opener));
    // Waits longer than the 30 frames given to closing, so that a second close still pending from
    // the gesture would show itself on the reopened dialog.
    Frames(60, kDt);
    EXPECT_TRUE(world_.Find(g.dialog)) << "the dialog closed by itself";
    Back();
    Frames(30, kDt);
  }
}

TEST_F(HomePlay, ATapMovesTheRunnersBodyInItsOwnFrameAndIsTraced) {
  ASSERT_TRUE(Click("PlayGameBtn"));
  ASSERT_TRUE(RunUntil(GameStates::Play, 5));
  Frames(30, kDt);
  QuendleScript* runner = Runner();
  const float before = runner->trBody->localPosition.x;
  // Read before the tap because frameCount is the number of the frame about to run; TapNow's
  // single frame carries this number in the trace.
  const int64_t tapFrame = world_.time.frameCount;
  TapNow();
  EXPECT_NE(runner->trBody->localPosition.x, before);
  auto swaps = Events("swap");
  ASSERT_EQ(swaps.size(), 1u);
  EXPECT_EQ(swaps[0]["frame"], tapFrame);
  EXPECT_EQ(swaps[0]["lane"], runner->currentTrack);
}

TEST_F(HomePlay, TheCountdownStepsEverySixtyFramesAndPlayStartsOnTheFourth) {
  ASSERT_TRUE(Click("PlayGameBtn"));
  const int64_t started = world_.time.frameCount;
  std::vector<std::pair<int64_t, std::string>> shown;
  // The text already on show counts as seen, so the list below holds only the changes after it.
  std::string last = Text("Counter");
  // The limit of 300 frames ends the loop even if play never starts.
  while (State() == GameStates::StartCounting && world_.time.frameCount < started + 300) {
    world_.Frame(kDt);
    // After a frame, frameCount is already one further, hence the minus one: with started at 100,
    // frame 160 leaves frameCount at 161, and 161 - 1 - 100 gives 60. The text is read before the
    // loop tests the state again, so the "GO!" of the frame that starts play is still recorded.
    if (std::string now = Text("Counter"); now != last) shown.emplace_back(world_.time.frameCount - 1 - started, now);
    last = Text("Counter");
  }
  EXPECT_EQ(shown, (std::vector<std::pair<int64_t, std::string>>{{60, "2"}, {120, "1"}, {180, "GO!"}}));
  EXPECT_EQ(Events("state").back()["frame"], started + 180);
}

TEST_F(HomePlay, AQuickRestartPlaysTheRunsMusic) {
  StartAndCrash();
  ASSERT_TRUE(RunUntil(GameStates::Menu, 5));
  Frames(30, kDt);  // the run's music is fading out towards the menu's
  ASSERT_TRUE(Click("PlayGameBtn"));
  Frames(4 * 60, kDt);
  auto* source = world_.Find("GameMusic")->GetComponent<AudioSource>();
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name, "acPlay");
  // Full volume shows that the fade begun on the way to the menu did not go on into the new run.
  EXPECT_FLOAT_EQ(source->volume, 1);
}

TEST_F(HomePlay, ACrashShowsTheLapsAndTheBestOrANewBestUntilTheMenuReturns) {
  // A stored best of 0 is beaten by a single lap, while 50 has to stay above what a run without
  // taps reaches.
  struct Case {
    int storedBest;
    bool newBest;
  };
  for (const Case c : {Case{0, true}, Case{50, false}}) {
    SCOPED_TRACE(c.storedBest);
    SetBest(1, c.storedBest);
    home_->PlayTrack(1);
    world_.trace.ClearRecent();
    StartAndCrash();
    // With a stored best of 0, a run of 0 laps would beat nothing, so that case needs at least one
    // lap.
    ASSERT_GE(Gm().laps, c.newBest ? 1 : 0) << "the run must pass the line once to set a best";
    ASSERT_TRUE(world_.Find("RunResult"));
    EXPECT_EQ(Text("RunResult/Panel/Laps"), RunResult::LapsText(Gm().laps));
    EXPECT_EQ(Text("RunResult/Panel/Best"), c.newBest ? "NEW BEST!" : "YOUR BEST: 50");
    EXPECT_EQ(world_.Find("Burst") != nullptr, c.newBest);
    auto sounds = SoundsPlayed();
    // The count is exact: the sound plays once for a new best and not at all otherwise.
    // ClearRecent at the top of the round keeps the first case's sound out of the second.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "acNewBest"), c.newBest ? 1 : 0);
    ASSERT_TRUE(RunUntil(GameStates::Menu, 5));
    world_.Frame(kDt);
    EXPECT_FALSE(world_.Find("RunResult"));
  }
  EXPECT_EQ(RunResult::LapsText(1), "1 LAP");
  EXPECT_EQ(RunResult::LapsText(12), "12 LAPS");
  // A count below zero is shown as zero laps.
  EXPECT_EQ(RunResult::LapsText(-1), "0 LAPS");
}

TEST_F(HomePlay, CreditsLinksClickLikeEveryOtherButton) {
  Click("SettingsButton");
  Click("Credits");
  Frames(60, kDt);
  for (const char* link : {"MusicSiteLink", "MusicLoopLink", "LicenceLink"}) {
    SCOPED_TRACE(link);
    // Cleared for each link, so the one sound and one link event must come from this click.
    world_.trace.ClearRecent();
    ASSERT_TRUE(Click(link));
    EXPECT_EQ(SoundsPlayed().size(), 1u);
    EXPECT_EQ(Events("link").size(), 1u);
  }
}

}  // namespace
}  // namespace lapswap
