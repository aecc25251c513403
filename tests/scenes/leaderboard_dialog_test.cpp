// The leaderboard dialog in the real "Home" scene against the scripted
// services client: what it shows when it opens signed in or out, sign-in and
// sign-out closing it through its close animation, the service's screens only
// while signed in, the touch dispatch names, and the back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "../ui/front_end_fixture.h"
#include "core/game_consts.h"
#include "engine/animator.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "scenes/loader_scene.h"
#include "services/scripted_game_services.h"
#include "ui/home_gui.h"

namespace lapswap {
namespace {

// Drives the leaderboard dialog of the real Home scene by button clicks, direct HomeGUI calls and
// the back key, and reads the outcome from the scene objects and from the log of a scripted
// services client. That client holds each sign-in until the test completes it, so a case decides
// when and how a sign-in ends. Cases also set the client's signedIn flag directly, which changes
// the state without any request. The log and the list of played sounds grow through a whole test,
// so counts are compared with an earlier count or add up from case to case.
constexpr float kDt = 1.0f / 60;
constexpr const char* kDialog = "LeaderboardDlg";

class LeaderboardDialogTest : public FrontEndTest {
 protected:
  // The manager is configured before any scene loads, so that it builds its services from this
  // factory. The agreement is stored before the first frame, or the loader would wait at its terms
  // dialog and Home would not be reached within the four frames.
  void SetUp() override {
    FrontEndTest::SetUp();
    GameManagerDef def;
    def.services = [this](const ServicesContext&) {
      auto c = std::make_unique<ScriptedGameServices>();
      // Ownership goes to the caller with the return; the raw pointer is kept only to script the
      // client and read its log.
      client_ = c.get();
      return c;
    };
    GameManager::Configure(world_, std::move(def));
    RegisterGameScenes(world_);
    world_.LoadSceneNow(GameConsts::Skenes::Loader);
    world_.prefs.SetInt("TOS_Agreed", 1);
    Frames(4, kDt);
    ASSERT_EQ(world_.activeSceneName(), "Home");
    home_ = world_.Find("HomeGUI")->GetComponent<HomeGUI>();
    // The automatic sign-in of the first start is still held by the client.
    ASSERT_EQ(client_->Find("signIn"), 0);
  }
  // Needs a sign-in that is still held: Find gives a negative number when there is none, and the
  // cast would turn that into a huge index. Each score load is looked up anew, because completing
  // one changes what Find returns.
  void FinishSignIn(bool success) {
    client_->Complete(static_cast<size_t>(client_->Find("signIn")), success);
    // The four leaderboard loads of a sign-in are not the subject here.
    while (client_->Find("loadScores") >= 0) client_->Complete(static_cast<size_t>(client_->Find("loadScores")), false);
  }
  // Null when the object is not found or carries no button, so Click can report false for both.
  UiButton* Button(const std::string& name) {
    SceneObject* o = world_.Find(name);
    return o ? o->GetComponent<UiButton>() : nullptr;
  }
  bool Click(const std::string& name) {
    UiButton* b = Button(name);
    return b && b->Click();
  }
  size_t Requests(const std::string& operation) const {
    return static_cast<size_t>(std::count_if(client_->log.begin(), client_->log.end(),
                                             [&](const auto& r) { return r.operation == operation; }));
  }
  size_t ButtonSounds() const {
    auto sounds = SoundsPlayed();
    return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), "acButton"));
  }

  ScriptedGameServices* client_ = nullptr;
  HomeGUI* home_ = nullptr;
};

TEST_F(LeaderboardDialogTest, OpeningShowsTheStateOfTheSignIn) {
  struct Case {
    bool signedIn;
    const char* note;
    const char* shown;
    const char* hidden;
  };
  const Case cases[] = {
      {true, "LapSwap Online is enabled", "SignOutBtn", "SignInBtn"},
      {false, "To see leaderboards and achievements sign in LapSwap Online", "SignInBtn", "SignOutBtn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signedIn ? "signed in" : "signed out");
    // Set behind the manager's back: the automatic sign-in stays held, and only what the dialog
    // reads on opening differs between the cases.
    client_->signedIn = c.signedIn;
    size_t sounds = ButtonSounds();
    ASSERT_TRUE(Click("OpenLeaderboardDialog"));
    world_.Frame(kDt);
    ASSERT_TRUE(world_.Find(kDialog));
    EXPECT_EQ(Button("LeaderboardBtn")->interactable, c.signedIn);
    EXPECT_EQ(Button("AchievementsBtn")->interactable, c.signedIn);
    EXPECT_EQ(home_->tmpLeaderboardNote->text, c.note);
    EXPECT_TRUE(world_.Find(c.shown));
    EXPECT_FALSE(world_.Find(c.hidden));
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_FALSE(home_->CanStartGame());
    home_->ExitLeaderboardDialog();
    // Half a second for the closing animation, so that the next case opens the dialog afresh.
    Frames(30, kDt);
    EXPECT_FALSE(world_.Find(kDialog));
  }
}

TEST_F(LeaderboardDialogTest, DialogKeepsItsStateWhenASignInEndsWhileItIsOpen) {
  Click("OpenLeaderboardDialog");
  FinishSignIn(true);
  Frames(2, kDt);
  // The dialog takes its note and buttons from the state at opening; a sign-in that succeeds
  // afterwards does not refresh them.
  EXPECT_EQ(home_->tmpLeaderboardNote->text, HomeGUI::SignedOutNote("LapSwap Online"));
  EXPECT_TRUE(world_.Find("SignInBtn"));
  EXPECT_FALSE(Button("LeaderboardBtn")->interactable);
}

TEST_F(LeaderboardDialogTest, SignInAndSignOutCloseTheDialogThroughItsAnimation) {
  struct Case {
    bool signedIn;
    const char* button;
    const char* request;
  };
  const Case cases[] = {{false, "SignInBtn", "signIn"}, {true, "SignOutBtn", "signOut"}};
  // The automatic sign-in ends first, or the button's request would be ignored.
  FinishSignIn(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    client_->signedIn = c.signedIn;
    Click("OpenLeaderboardDialog");
    Frames(60, kDt);  // the slide-in settles
    size_t requests = Requests(c.request);
    size_t sounds = ButtonSounds();
    ASSERT_TRUE(Click(c.button));
    EXPECT_EQ(Requests(c.request), requests + 1);
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    // One frame is enough to enter the closing state but not to finish it, which tells an animated
    // close from an immediate one.
    world_.Frame(kDt);
    SceneObject* dialog = world_.Find(kDialog);
    ASSERT_TRUE(dialog) << "closed at once instead of by its animation";
    EXPECT_EQ(dialog->GetComponent<Animator>()->currentState(), "Closing");
    Frames(30, kDt);
    EXPECT_FALSE(world_.Find(kDialog));
  }
  // The case order matters here: sign-in was pressed first and is still unanswered, then sign-out
  // cleared the setting. Completing the held sign-in with success sets it again.
  SettingsPrefs& settings = *GameManager::Of(world_).gamePrefs->Settings;
  EXPECT_FALSE(settings.AutoSignIn()) << "signing out clears the automatic sign-in";
  EXPECT_TRUE(GameManager::Of(world_).Authenticating()) << "the button's sign-in is under way";
  FinishSignIn(true);
  EXPECT_TRUE(settings.AutoSignIn());
}

TEST_F(LeaderboardDialogTest, ServiceScreensOpenOnlyWhileSignedIn) {
  for (bool signedIn : {false, true}) {
    SCOPED_TRACE(signedIn ? "signed in" : "signed out");
    client_->signedIn = signedIn;
    Click("OpenLeaderboardDialog");
    world_.Frame(kDt);
    // Signed out the controls take no click, and the operations themselves show nothing.
    EXPECT_EQ(Click("LeaderboardBtn"), signedIn);
    EXPECT_EQ(Click("AchievementsBtn"), signedIn);
    home_->LeaderboardBtn();
    home_->AchievementsBtn();
    // Signed in, the click makes one request and the direct call a second. The signed-out pass
    // runs first, so its expected count is a plain zero.
    size_t shown = signedIn ? 2 : 0;
    EXPECT_EQ(Requests("showLeaderboards"), shown);
    EXPECT_EQ(Requests("showAchievements"), shown);
    EXPECT_TRUE(world_.Find(kDialog)) << "the screens open over the dialog";
    home_->ExitLeaderboardDialog();
    Frames(30, kDt);
  }
}

TEST_F(LeaderboardDialogTest, TouchDispatchNamesReachTheGameManager) {
  FinishSignIn(false);
  struct Case {
    const char* name;
    bool signedIn;
    const char* request;
    size_t count;
  };
  // Counts are totals since the scene started. The last row expects 2 because the automatic
  // sign-in was request one and the dispatched name makes the second.
  const Case cases[] = {
      {"LeaderboardBtn", false, "showLeaderboards", 0}, {"AchievementsBtn", false, "showAchievements", 0},
      {"LeaderboardBtn", true, "showLeaderboards", 1},  {"AchievementsBtn", true, "showAchievements", 1},
      {"GPlusSignOutBtn", true, "signOut", 1},          {"GPlusSignInBtn", false, "signIn", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client_->signedIn = c.signedIn;
    home_->OnButtonPressed(c.name);
    EXPECT_EQ(Requests(c.request), c.count);
  }
}

TEST_F(LeaderboardDialogTest, BackKeyClosesTheDialogAndLeavesTheGameRunning) {
  Click("OpenLeaderboardDialog");
  Frames(10, kDt);
  world_.input.backKeyUp = true;
  world_.Frame(kDt);
  // The key is up for a single frame. Left set, it could be taken as another press once the dialog
  // is gone.
  world_.input = Input{};
  Frames(30, kDt);
  EXPECT_FALSE(world_.Find(kDialog));
  EXPECT_FALSE(world_.app.quitRequested());
  EXPECT_EQ(GameManager::Of(world_).gameState.value(), GameStates::Menu);
}

}  // namespace
}  // namespace lapswap
