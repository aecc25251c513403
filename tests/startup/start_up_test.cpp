// Start-up through the loader: the terms gate on a first start, agreeing,
// later starts that pass straight on, and StartUp's scene bookkeeping.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/game_consts.h"
#include "core/game_manager.h"
#include "engine/file_writer.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "scenes/loader_scene.h"
#include "startup/start_up.h"
#include "startup/tos_control.h"
#include "ui/links.h"

namespace lapswap {
namespace {

// Plays whole application starts, from an empty data folder or from one an earlier start has used,
// and follows the active scene from frame to frame. Start replaces the world but keeps the folder,
// so only what reached the preferences file passes from one start to the next. Agreeing stores the
// answer at once, while the scene change follows on the next frame, which is why the cases step
// frames between a click and the scene check.
constexpr float kDt = 1.0f / 60;

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("lapswap_startup_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  // The world goes first, then the writer finishes what is queued, and only then can the folder be
  // removed for good.
  void TearDown() override {
    world_.reset();
    FileWriter::Shared().Wait();
    std::filesystem::remove_all(dir_);
  }
  /// A fresh application start on the same data folder, opening `firstScene`.
  World& Start(const std::string& firstScene = GameConsts::Skenes::Loader) {
    // Destroys the old world before the new one is made, so that two never share the folder.
    // References from an earlier Start are invalid from here on.
    world_.reset();
    world_ = std::make_unique<World>();
    world_->app.dataDir = dir_.string();
    Links l;
    l.TermsOfService = "https://example.org/terms";
    l.PrivacyPolicy = "https://example.org/privacy";
    Links::Set(*world_, l);
    // Opened before the scene loads, because the loader looks up the stored agreement to decide
    // whether to show its dialog.
    world_->prefs.Open(dir_.string() + "/prefs.json");
    RegisterGameScenes(*world_);
    world_->LoadSceneNow(firstScene);
    return *world_;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Frame(kDt);
  }
  bool Click(const std::string& name) {
    SceneObject* o = world_->Find(name);
    auto* b = o ? o->GetComponent<UiButton>() : nullptr;
    return b && b->Click();
  }

  std::filesystem::path dir_;
  std::unique_ptr<World> world_;
};

TEST_F(StartUpTest, FirstStartShowsTheTermsAndWaitsUntilAgreed) {
  World& w = Start();
  // Two seconds in which the loader must not move on by itself.
  Frames(120);
  EXPECT_EQ(w.activeSceneName(), "Loader");
  EXPECT_TRUE(w.Find("TOSDialog"));
  EXPECT_TRUE(Click("OpenTos"));
  EXPECT_TRUE(Click("OpenPrivacy"));
  EXPECT_EQ(w.app.openedUrls(), (std::vector<std::string>{"https://example.org/terms", "https://example.org/privacy"}));
  EXPECT_TRUE(Click("Agree"));
  EXPECT_EQ(w.prefs.GetInt(TOSControl::kAgreedKey), 1);
  Frames(1);
  EXPECT_EQ(w.activeSceneName(), "Home");
  EXPECT_TRUE(StartUp::loaderLoaded(w));
}

TEST_F(StartUpTest, EnterOrAControllersStartOrAAgreesAndTheKeyStartsNoRun) {
  World& w = Start();
  Frames(60);
  w.input.playKeyDown = true;
  Frames(1);
  // The key lasts one frame; the sixty that follow would reveal a run started by the same press
  // once Home is up.
  w.input = Input{};
  EXPECT_EQ(w.prefs.GetInt(TOSControl::kAgreedKey), 1);
  Frames(60);
  EXPECT_EQ(w.activeSceneName(), "Home");
  EXPECT_EQ(GameManager::Of(w).gameState.value(), GameStates::Menu);
}

TEST_F(StartUpTest, LaterStartGoesStraightHomeOnTheTrackChosenLast) {
  World& first = Start();
  Frames(2);
  ASSERT_TRUE(Click("Agree"));
  Frames(3);
  ASSERT_EQ(first.activeSceneName(), "Home");
  ASSERT_TRUE(Click("ChangeTrack"));
  ASSERT_TRUE(Click("PlayTrack3"));
  // The same folder again: the agreement and the chosen track come from the preferences file, as
  // nothing else outlives the first world.
  World& second = Start();
  Frames(1);
  EXPECT_EQ(second.activeSceneName(), "Home");
  Frames(2);
  EXPECT_EQ(GameManager::Of(second).SelectedTrack, 3);
  EXPECT_TRUE(second.Find("Track3"));
}

TEST_F(StartUpTest, AnyStoredAgreementValueCounts) {
  {
    World& w = Start();
    // Zero is stored on purpose: the gate asks whether the key exists, not what it holds.
    w.prefs.SetInt(TOSControl::kAgreedKey, 0);
    w.prefs.Save();
  }
  World& w = Start();
  Frames(1);
  EXPECT_EQ(w.activeSceneName(), "Home");
  EXPECT_FALSE(w.FindAny("TOSDialog"));
}

TEST_F(StartUpTest, StartingInHomeGoesThroughTheLoaderAndBack) {
  World& w = Start(GameConsts::Skenes::MainMenu);
  Frames(1);
  EXPECT_EQ(w.activeSceneName(), "Loader");
  // The scene that was opened first is remembered across the detour, so that the loader knows
  // where to return.
  EXPECT_EQ(StartUp::skeneName(w), "Home");
  Frames(1);  // the gate shows its dialog
  ASSERT_TRUE(Click("Agree"));
  Frames(1);
  EXPECT_EQ(w.activeSceneName(), "Home");
  // Once through, loading Home again never returns to the loader.
  w.LoadScene(GameConsts::Skenes::MainMenu);
  Frames(2);
  EXPECT_EQ(w.activeSceneName(), "Home");
}

TEST_F(StartUpTest, ContinueOutsideTheLoaderDoesNothing) {
  World& w = Start(GameConsts::Skenes::MainMenu);
  StartUp* startUp = w.FindAny("StartUp")->GetComponent<StartUp>();
  // Called before any frame has run, so the switch to the loader has not happened yet.
  startUp->Continue();  // "Home" is still the active scene
  EXPECT_FALSE(StartUp::loaderLoaded(w));
}

TEST_F(StartUpTest, StartingInTheLoaderContinuesToHome) {
  World& w = Start();
  EXPECT_EQ(StartUp::skeneName(w), "");
  Frames(1);
  ASSERT_TRUE(Click("Agree"));
  // The target is set by agreeing itself, one frame before the scene changes.
  EXPECT_EQ(StartUp::skeneName(w), "Home");
  Frames(1);
  EXPECT_EQ(w.activeSceneName(), "Home");
}

}  // namespace
}  // namespace lapswap
