// The home screen in the real "Home" scene, frame by frame: a whole run from
// the play button to the menu, new and equal bests, the back key, track
// choice, the settings entries and the touch path.
#include <gtest/gtest.h>

#include "core/game_consts.h"
#include "engine/object.h"
#include "engine/text_mesh.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "home_fixture.h"
#include "race/quendle_script.h"
#include "race/track_control.h"
#include "ui/home_gui.h"

namespace lapswap {
namespace {

// Plays the home screen as a player would, in the scene reached through the loader, and checks
// texts, visible objects, game state, saves and trace events. Most tests start in the menu, click
// a button or press a key, and run frames until a state or an animation is reached. The game
// manager holds the state, the laps and the stored bests that the screen shows, so some tests set
// these directly to skip a long run. Events are counted from the trace, either against a count
// taken earlier or after clearing it.
TEST_F(HomeTest, FirstRunShowsTheMenuOnTheStoredTrack) {
  EXPECT_EQ(State(), GameStates::Menu);
  EXPECT_EQ(Text("TrackName"), "TRACK #1");
  EXPECT_EQ(Text("Version"), "Version 3.0.0");
  EXPECT_EQ(Text("YourBest"), "YOUR BEST: 0");
  // Find gives active objects only, so these lines check what is shown, not what exists in the
  // scene.
  EXPECT_TRUE(world_.Find("Track1"));
  EXPECT_FALSE(world_.Find("Track2"));
  EXPECT_FALSE(world_.Find("GameDisplay/GUI/Statistics/GameMenu"));
}

TEST_F(HomeTest, ARunGoesFromCountdownToPlayToCrashToMenuTwoSecondsLater) {
  ASSERT_TRUE(Click("PlayGameBtn"));
  EXPECT_EQ(State(), GameStates::StartCounting);
  EXPECT_EQ(Gm().laps, 0);
  EXPECT_TRUE(world_.Find("StartCounter"));
  EXPECT_TRUE(world_.Find("HelpTxt"));
  EXPECT_FALSE(world_.Find("MainMenu"));
  EXPECT_EQ(home_->roundsCount()->text, "0");
  // Times are measured in frames of 1/60 s. The margin of 0.1 s below is 6 frames.
  int64_t started = world_.time.frameCount;
  ASSERT_TRUE(RunUntil(GameStates::Play, 5));
  EXPECT_NEAR((world_.time.frameCount - started) * kDt, 3.0, 0.1);
  // Without taps the runner meets an opponent.
  ASSERT_TRUE(RunUntil(GameStates::Killed, 120));
  int64_t killed = world_.time.frameCount;
  // An ASSERT, because the time measured next would mean nothing if the menu had not been reached.
  ASSERT_TRUE(RunUntil(GameStates::Menu, 5));
  EXPECT_NEAR((world_.time.frameCount - killed) * kDt, 2.0, 0.05);
  // The state changes first; the menu and the run's displays are checked one frame later.
  world_.Frame(kDt);
  EXPECT_TRUE(world_.Find("MainMenu"));
  EXPECT_FALSE(world_.Find("StartCounter"));
  EXPECT_FALSE(world_.Find("HelpTxt"));
  EXPECT_FALSE(world_.Find("GameDisplay/GUI/Statistics/GameMenu"));
  Frames(120, kDt);  // the in-run track fades out, then the menu track comes in
  auto music = Events("music");
  ASSERT_GE(music.size(), 2u);
  EXPECT_EQ(music.back()["clip"], "acMenu");
}

TEST_F(HomeTest, ANewBestIsStoredSavedAndShownAndAnEqualOneWritesNothing) {
  SetBest(1, 5);
  home_->PlayTrack(1);
  // Taken after PlayTrack, so that a save made by choosing the track is not counted as one for the
  // new best.
  size_t saves = Saves();
  int total = Gm().gamePrefs->Player->TotalScore();
  Gm().laps = 7;
  home_->SetGameEnd();
  EXPECT_EQ(Text("LastScore"), "7");
  EXPECT_TRUE(world_.Find("NewHighScore"));
  EXPECT_EQ(Text("YourBest"), "YOUR BEST: 7");
  // The total grows by the gain, 7 - 5 = 2, not by the 7 laps of the run.
  EXPECT_EQ(Text("TotalCount"), std::to_string(total + 2));
  EXPECT_EQ(Saves(), saves + 1);
  auto best = Events("best");
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0]["laps"], 7);

  // A best must be beaten, not just met: an equal result hides the banner and saves nothing.
  home_->SetGameEnd();  // the same 7 again
  EXPECT_FALSE(world_.Find("NewHighScore"));
  EXPECT_EQ(Saves(), saves + 1);
}

TEST_F(HomeTest, LapCounterReadsZeroUntilTheFirstLap) {
  // A count of -1 is shown as "0", not as a negative number.
  for (int laps : {-1, 0}) {
    Gm().laps = laps;
    home_->UpdateLapCount(laps);
    EXPECT_EQ(home_->roundsCount()->text, "0");
  }
  Gm().laps = 3;
  home_->UpdateLapCount(3);
  EXPECT_EQ(home_->roundsCount()->text, "3");
}

TEST_F(HomeTest, BackKeyClosesOnlyTheFirstOpenDialogInOrder) {
  Click("OpenLeaderboardDialog");
  Click("ChangeTrack");
  Click("SettingsButton");
  Click("Credits");
  // The state shows whether a key press went further than the dialog: PauseMenu must still be
  // there after each of the four presses.
  Gm().gameState = GameStates::PauseMenu;
  const char* order[] = {"CreditsDlg", "SettingsDlg", "SelectTrackDlg", "LeaderboardDlg"};
  for (const char* dialog : order) {
    SCOPED_TRACE(dialog);
    ASSERT_TRUE(world_.Find(dialog));
    Back();
    // 30 frames are 0.5 s.
    Frames(30, kDt);  // the close animation ends
    EXPECT_FALSE(world_.Find(dialog));
    EXPECT_EQ(State(), GameStates::PauseMenu);
  }
  for (const char* dialog : order) EXPECT_FALSE(world_.Find(dialog));
}

TEST_F(HomeTest, BackKeyAbandonsARunWithoutRecordingIt) {
  Click("PlayGameBtn");
  ASSERT_TRUE(RunUntil(GameStates::Play, 5));
  // Four laps would beat the stored best of 0, so the missing record below can only come from
  // leaving the run.
  Gm().laps = 4;
  size_t saves = Saves();
  Back();
  EXPECT_EQ(State(), GameStates::Menu);
  world_.Frame(kDt);
  EXPECT_TRUE(world_.Find("MainMenu"));
  // Scores are indexed from 0, so index 0 is track 1.
  EXPECT_EQ(Gm().gamePrefs->Player->GetTrackScore(0), 0);
  EXPECT_TRUE(Events("best").empty());
  EXPECT_EQ(Saves(), saves);
}

TEST_F(HomeTest, BackKeyInTheMenuQuits) {
  Back();
  EXPECT_TRUE(world_.app.quitRequested());
}

TEST_F(HomeTest, BackKeyInTheMenuOfAPageLeavesTheGameRunning) {
  // Set before the key press, so the quit request is refused and the menu has to stay usable.
  world_.app.canQuit = false;  // a browser page cannot close itself
  Back();
  EXPECT_FALSE(world_.app.quitRequested());
  Frames(3, kDt);
  EXPECT_EQ(State(), GameStates::Menu);
  EXPECT_TRUE(world_.Find("MainMenu"));
  Click("PlayGameBtn");
  EXPECT_EQ(State(), GameStates::StartCounting) << "the menu still works";
}

TEST_F(HomeTest, PlayKeyStartsARunFromTheMenuOnlyWithNoDialogOpen) {
  // The key is down for a single frame and then cleared, so each call is one press.
  auto playKey = [this] {
    world_.input.playKeyDown = true;
    world_.Frame(kDt);
    world_.input = Input{};
  };
  Click("SettingsButton");
  playKey();
  EXPECT_EQ(State(), GameStates::Menu);
  Back();
  // The dialog needs its close animation to end before the play key is tried again.
  Frames(30, kDt);
  playKey();
  EXPECT_EQ(State(), GameStates::StartCounting);
}

TEST_F(HomeTest, TrackChoiceClampsStoresOnceAndSwitchesTheActiveTrack) {
  size_t saves = Saves();
  // There are four tracks, so 7 becomes 4. The choice goes both to the running game and to the
  // stored preferences, with a single save.
  home_->PlayTrack(7);
  EXPECT_EQ(Gm().SelectedTrack, 4);
  EXPECT_EQ(Gm().gamePrefs->LastSelectedTrack, 4);
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_TRUE(world_.Find("Track4"));
  EXPECT_FALSE(world_.Find("Track1"));
  // Choosing the current track again must not write the save a second time.
  home_->PlayTrack(4);
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_EQ(Text("TrackName"), "TRACK #4");
}

TEST_F(HomeTest, TrackSelectShowsBestsWithADashForNone) {
  // SetBest counts tracks from 1 while the arrays below count from 0, so track 2 is at index 1. A
  // track without a best shows "-" here, although the main menu shows "0" for it.
  SetBest(2, 9);
  Click("ChangeTrack");
  SceneObject* dialog = world_.Find("SelectTrackDlg");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(home_->tmpTrackBests[0]->text, "YOUR BEST: -");
  EXPECT_EQ(home_->tmpTrackBests[1]->text, "YOUR BEST: 9");
  EXPECT_TRUE(home_->goTrackSelectLights[0]->activeSelf());
  EXPECT_FALSE(home_->goTrackSelectLights[1]->activeSelf());
  EXPECT_TRUE(Click("PlayTrack2"));
  EXPECT_EQ(Gm().SelectedTrack, 2);
  Frames(30, kDt);
  EXPECT_FALSE(world_.Find("SelectTrackDlg"));
}

TEST_F(HomeTest, NoTrackChosenOpensTrackSelectInsteadOfStarting) {
  // 0 stands for no track chosen; the play button then asks for one and the state stays Menu.
  Gm().SelectedTrack = 0;
  home_->PlayGameBtn();
  EXPECT_EQ(State(), GameStates::Menu);
  EXPECT_TRUE(world_.Find("SelectTrackDlg"));
}

TEST_F(HomeTest, SettingsTouchButtonPausesAPlayAndShowsRateFromScoreFive) {
  struct Case {
    GameStates before, after;
    int score;
    bool rate;
  };
  // The scores sit on both sides of the limit: 4 hides the rate button, 5 shows it. Only a running
  // play is paused; a countdown goes on behind the dialog.
  const Case cases[] = {{GameStates::Play, GameStates::PauseMenu, 4, false},
                        {GameStates::StartCounting, GameStates::StartCounting, 5, true}};
  for (const Case& c : cases) {
    Gm().gamePrefs->Player->SetScore(c.score);
    Gm().gameState = c.before;
    home_->OnButtonPressed("SettingsBtn");
    EXPECT_EQ(State(), c.after);
    EXPECT_TRUE(world_.Find("SettingsDlg"));
    EXPECT_EQ(home_->goRate->activeSelf(), c.rate);
    EXPECT_EQ(Text("MusicToggle/Label"), "Music ON");
  }
}

TEST_F(HomeTest, SettingsTextsAndAudioClickBeforeTheToggle) {
  Click("SettingsButton");
  // Drops the click that opened the settings, so only the toggles are counted.
  world_.trace.ClearRecent();
  Click("AudioToggle");
  EXPECT_EQ(Text("AudioToggle/Label"), "Audio OFF");
  Click("AudioToggle");
  EXPECT_EQ(Text("AudioToggle/Label"), "Audio ON");
  EXPECT_EQ(SoundsPlayed().size(), 1u);  // heard switching off only
  Click("MusicToggle");
  EXPECT_EQ(Text("MusicToggle/Label"), "Music OFF");
  // Switching music off stops the source itself, beyond changing the label.
  EXPECT_FALSE(world_.Find("GameMusic")->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(HomeTest, LinkButtonsOpenTheirAddresses) {
  Click("SettingsButton");
  Frames(60, kDt);
  for (const char* b : {"Rate", "MoreGames", "FacebookLink", "TwitterLink"}) EXPECT_TRUE(Click(b)) << b;
  Click("Credits");
  Frames(60, kDt);
  for (const char* b : {"MusicSiteLink", "MusicLoopLink", "LicenceLink"}) EXPECT_TRUE(Click(b)) << b;
  Links l = TestLinks();
  EXPECT_EQ(world_.app.openedUrls(), (std::vector<std::string>{l.RateGame, l.MoreGames, l.Facebook, l.Twitter,
                                                               l.MusicProvider, l.MusicLoop, l.MusicLicence}));
  // With the addresses replaced by a default set, the click on Rate opens nothing and the count
  // stays at 7.
  Links::Set(world_, {});
  Click("Rate");
  EXPECT_EQ(world_.app.openedUrls().size(), 7u);
}

TEST_F(HomeTest, TapsChangeLaneOnlyDuringPlayAndTheMenuIgnoresTouchButtons) {
  auto* quendle = world_.Find("Quendle")->GetComponent<QuendleScript>();
  // In the menu even a corner with no touch button reports the touch as taken, which keeps touches
  // from reaching anything behind it.
  EXPECT_TRUE(home_->CheckButtonDown({10, 10, 0}));  // the menu takes every touch
  Click("PlayGameBtn");
  ASSERT_TRUE(RunUntil(GameStates::Play, 5));
  // The lane is read just before the tap, and a single frame with the touch is enough to change
  // it. The input is cleared afterwards so that the tap is not repeated.
  int lane = quendle->currentTrack;
  world_.input.touches.push_back({0, {270, 480}, TouchPhase::Began});
  world_.Frame(kDt);
  world_.input = Input{};
  EXPECT_NE(quendle->currentTrack, lane);
}

TEST_F(HomeTest, DialogsAreTracedAsTheyOpenAndClose) {
  Click("SettingsButton");
  Click("SettingsExit");
  Frames(30, kDt);
  auto dialogs = Events("dialog");
  // Exactly two events: the dialog is traced once on opening and once on closing, with no repeat
  // when the close animation ends.
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0]["name"], "SettingsDlg");
  EXPECT_EQ(dialogs[0]["action"], "open");
  EXPECT_EQ(dialogs[1]["action"], "close");
}

}  // namespace
}  // namespace lapswap
