// The game manager's sign-in, leaderboard and achievement rules, driven
// against the scripted services client.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/game_manager.h"
#include "engine/file_writer.h"
#include "engine/log.h"
#include "engine/world.h"
#include "services/scripted_game_services.h"
#include "services/service_ids.h"

namespace lapswap {
namespace {

// Gives each test a data folder and a world of its own. The manager is made by the first Gm() call
// after a start, and that call also makes the scripted client and sets client_. A test must
// therefore call Gm() before it touches client_.
class GameManagerServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a '/', which would make the folder a nested one.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() /
           ("lapswap_gm_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + name);
    // A run that was cut short may have left this folder behind, and its saved preferences would
    // spoil the tests of a first start.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    StartAgain();
  }
  void TearDown() override {
    world_.reset();
    // The world goes first, then the shared writer is drained, so that no pending save is still at
    // work in the folder while it is removed.
    FileWriter::Shared().Wait();
    std::filesystem::remove_all(dir_);
  }
  /// A new start of the game on the same data folder, with a scripted services client.
  void StartAgain() {
    // The old world ends before the new one exists, so two managers never share the folder across
    // a restart. It takes the old client with it, and client_ dangles until the next Gm() call.
    world_.reset();
    world_ = std::make_unique<World>();
    world_->app.dataDir = dir_.string();
    GameManagerDef def;
    def.services = [this](const ServicesContext&) {
      auto c = std::make_unique<ScriptedGameServices>();
      // The manager owns the client; the fixture keeps a plain pointer to script its answers and
      // read its log.
      client_ = c.get();
      return c;
    };
    GameManager::Configure(*world_, std::move(def));
  }
  GameManager& Gm() { return GameManager::Of(*world_); }
  void SignInNow() {
    // Making the manager is what puts the automatic sign-in request into the client's log.
    Gm();
    int i = client_->Find("signIn");
    // Find gives -1 when there is no such request, which the cast below would turn into a huge
    // index. The assertion leaves only this helper, not the test that called it.
    ASSERT_GE(i, 0);
    client_->Complete(static_cast<size_t>(i), true);
  }
  // Lists the logged calls of one operation in the order they were made, each as "id=value" with
  // the value cut to a whole number.
  std::vector<std::string> Reports(const std::string& op) const {
    std::vector<std::string> out;
    for (auto& r : client_->log)
      if (r.operation == op) out.push_back(r.id + "=" + std::to_string(static_cast<long long>(r.value)));
    return out;
  }

  std::filesystem::path dir_;
  std::unique_ptr<World> world_;
  ScriptedGameServices* client_ = nullptr;
};

TEST_F(GameManagerServices, FirstStartUsesDefaultsWritesNothingAndSignsInByItself) {
  GameManager& gm = Gm();
  EXPECT_EQ(gm.SelectedTrack, 1);
  EXPECT_TRUE(gm.IsAudioOn());
  EXPECT_EQ(gm.gameState.value(), GameStates::Menu);
  EXPECT_FALSE(std::filesystem::exists(gm.GetFileName()));
  EXPECT_EQ(client_->activations, 1);
  EXPECT_TRUE(gm.Authenticating());
  EXPECT_EQ(client_->Find("signIn"), 0);
}

TEST_F(GameManagerServices, StoredTrackIsSelectedAtCreation) {
  {
    // The block keeps this reference from being used after StartAgain, which destroys the manager
    // it refers to.
    GameManager& gm = Gm();
    gm.gamePrefs->LastSelectedTrack = 3;
    gm.Save();
  }
  StartAgain();
  EXPECT_EQ(Gm().SelectedTrack, 3);
}

// Each world is a game of its own: its manager, made on first use with the
// definition given at its start-up, traces into that world alone.
TEST_F(GameManagerServices, EachWorldHasAManagerOfItsOwnTracingIntoIt) {
  GameManager& gm = Gm();
  World other;
  other.app.dataDir = dir_.string();
  // Find only looks, whereas Of makes the manager when there is none, here without any Configure
  // call for this world.
  EXPECT_EQ(GameManager::Find(other), nullptr);
  GameManager& second = GameManager::Of(other);
  EXPECT_NE(&second, &gm);
  EXPECT_EQ(&GameManager::Of(*world_), &gm);
  // Drops what the first manager has traced so far, so that an event leaking over from the second
  // would show.
  world_->trace.ClearRecent();
  second.gameState = GameStates::StartCounting;
  ASSERT_EQ(other.trace.recent().size(), 1u);
  EXPECT_EQ(other.trace.recent()[0]["event"], "state");
  EXPECT_TRUE(world_->trace.recent().empty());
  EXPECT_EQ(gm.gameState.value(), GameStates::Menu);
}

TEST_F(GameManagerServices, ADefinitionGivenAfterTheFirstUseIsLoggedAndIgnored) {
  GameManager& gm = Gm();
  ScriptedGameServices* made = client_;
  ClearLog();
  GameManager::Configure(*world_, GameManagerDef{});
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("configure it at start-up"), std::string::npos) << LogLines()[0];
  EXPECT_EQ(&Gm(), &gm);
  EXPECT_EQ(gm.platform.get(), made);
}

TEST_F(GameManagerServices, RepeatedSignInRequestsAreIgnored) {
  GameManager& gm = Gm();
  // The first request was already made when the manager was created, so both of these calls meet a
  // sign-in under way.
  gm.Authenticate();
  gm.Authenticate();
  EXPECT_EQ(Reports("signIn").size(), 1u);
  client_->Complete(0, true);
  EXPECT_FALSE(gm.Authenticating());
  size_t loads = Reports("loadScores").size();
  gm.Authenticate();  // signed in: nothing, leaderboards not read again
  EXPECT_EQ(Reports("signIn").size(), 1u);
  EXPECT_EQ(Reports("loadScores").size(), loads);
}

TEST_F(GameManagerServices, SignInResultDecidesAutomaticSignIn) {
  GameManager& gm = Gm();
  // A failed sign-in turns the automatic one off, but the player can still ask for it, and a
  // success turns it on again.
  client_->Complete(0, false);
  EXPECT_FALSE(gm.gamePrefs->Settings->AutoSignIn());
  EXPECT_TRUE(Reports("loadScores").empty());
  gm.Authenticate();
  client_->Complete(static_cast<size_t>(client_->Find("signIn")), true);
  EXPECT_TRUE(gm.gamePrefs->Settings->AutoSignIn());
  EXPECT_EQ(Reports("loadScores").size(), 4u);
}

TEST_F(GameManagerServices, LeaderboardLoadsRaiseOnlyTheirOwnTrackInAnyOrder) {
  GameManager& gm = Gm();
  // Scores are indexed from 0, so this is track 2, the board that answers 15 below.
  gm.gamePrefs->Player->SetTrackScore(1, 9);
  SignInNow();
  int totals = 0;
  auto handle = PlayerData::OnTotalChanged.Add([&] { ++totals; });
  using namespace GameConsts::LeaderBoards;
  // The answers come out of track order and differ in kind: track 3 succeeds without a score,
  // track 2 beats the stored 9 with 15, track 4 fails and its 40 must not count, and track 1
  // brings a 0 that changes nothing. Only track 2 may raise the total, so the event fires once.
  client_->Complete(static_cast<size_t>(client_->Find("loadScores", LEAD_TRACK_3)), true, std::nullopt);
  client_->Complete(static_cast<size_t>(client_->Find("loadScores", LEAD_TRACK_2)), true, 15);
  client_->Complete(static_cast<size_t>(client_->Find("loadScores", LEAD_TRACK_4)), false, 40);
  client_->Complete(static_cast<size_t>(client_->Find("loadScores", LEAD_TRACK_1)), true, 0);
  // The event belongs to the class and outlives this test, while the handler refers to a local
  // counter, so it has to be removed.
  PlayerData::OnTotalChanged.Remove(handle);
  PlayerData& p = *gm.gamePrefs->Player;
  EXPECT_EQ(p.GetTrackScore(0), 0);
  EXPECT_EQ(p.GetTrackScore(1), 15);
  EXPECT_EQ(p.GetTrackScore(2), 0);
  EXPECT_EQ(p.GetTrackScore(3), 0);
  EXPECT_EQ(p.TotalScore(), 15);
  EXPECT_EQ(totals, 1);
}

TEST_F(GameManagerServices, NothingIsReportedWhileSignedOut) {
  GameManager& gm = Gm();
  gm.laps = 12;
  gm.SubmitScore();
  gm.ShowLeaderboard();
  gm.ShowAchievements();
  EXPECT_TRUE(Reports("reportScore").empty());
  EXPECT_TRUE(Reports("reportProgress").empty());
  EXPECT_TRUE(Reports("showLeaderboards").empty());
}

struct SubmitCase {
  // Counted from 1, unlike the indices of bests; the table also uses 0 and 5, for which no track
  // score is expected.
  int selectedTrack;
  int laps;
  std::array<int, 4> bests;
  std::vector<std::string> scores;
  std::vector<std::string> progress;
};

// GoogleTest finds this by its name and uses it to describe the case in a failure message.
void PrintTo(const SubmitCase& c, std::ostream* os) {
  *os << "track " << c.selectedTrack << ", laps " << c.laps << ", bests " << c.bests[0] << "/" << c.bests[1] << "/"
      << c.bests[2] << "/" << c.bests[3];
}

class SubmitScoreTable : public GameManagerServices, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(SubmitScoreTable, ReportsRunTotalAndAchievementsInOrder) {
  const SubmitCase& c = GetParam();
  GameManager& gm = Gm();
  SignInNow();
  for (int i = 0; i < 4; ++i) gm.gamePrefs->Player->SetTrackScore(i, c.bests[i]);
  // Clears the sign-in and the score loads it started, leaving just what SubmitScore reports.
  client_->log.clear();
  gm.SelectedTrack = c.selectedTrack;
  gm.laps = c.laps;
  client_->flushes = 0;
  gm.SubmitScore();
  EXPECT_EQ(Reports("reportScore"), c.scores);
  EXPECT_EQ(Reports("reportProgress"), c.progress);
  EXPECT_EQ(client_->flushes, 1) << "the run's reports are kept at once, after the last";
}

// The track score sent is the laps of this run, while the total and the achievements come from the
// stored bests. A best of 20 earns master and 30 earns ninja, on tracks other than the selected
// one too; the total earns one achievement for each full ten up to 50. In the fourth case, bests
// of 30 and 20 give both for track 1, master alone for track 2, and five for the total of 50. Laps
// of -1 send no track score.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, SubmitScoreTable,
    ::testing::Values(SubmitCase{1, 4, {9, 0, 0, 0}, {"lapswap.track1=4", "lapswap.total=9"}, {}},
                      SubmitCase{3,
                                 25,
                                 {0, 0, 25, 0},
                                 {"lapswap.track3=25", "lapswap.total=25"},
                                 {"lapswap.track3.master=100", "lapswap.total10=100", "lapswap.total20=100"}},
                      SubmitCase{3,
                                 30,
                                 {0, 0, 30, 0},
                                 {"lapswap.track3=30", "lapswap.total=30"},
                                 {"lapswap.track3.master=100", "lapswap.track3.ninja=100", "lapswap.total10=100",
                                  "lapswap.total20=100", "lapswap.total30=100"}},
                      SubmitCase{2,
                                 3,
                                 {30, 20, 0, 0},
                                 {"lapswap.track2=3", "lapswap.total=50"},
                                 {"lapswap.track1.master=100", "lapswap.track1.ninja=100", "lapswap.track2.master=100",
                                  "lapswap.total10=100", "lapswap.total20=100", "lapswap.total30=100",
                                  "lapswap.total40=100", "lapswap.total50=100"}},
                      SubmitCase{0, 7, {10, 0, 0, 0}, {"lapswap.total=10"}, {"lapswap.total10=100"}},
                      SubmitCase{1, -1, {9, 0, 0, 0}, {"lapswap.total=9"}, {}},
                      SubmitCase{5, 7, {19, 0, 0, 0}, {"lapswap.total=19"}, {"lapswap.total10=100"}}));

TEST_F(GameManagerServices, SignOutClearsAutomaticSignIn) {
  GameManager& gm = Gm();
  SignInNow();
  gm.SignOut();
  EXPECT_FALSE(gm.Authenticated());
  EXPECT_FALSE(gm.gamePrefs->Settings->AutoSignIn());
  gm.Save();
  StartAgain();
  // The manager has to exist before client_ is read, since the restart replaced the client.
  Gm();
  EXPECT_EQ(client_->Find("signIn"), -1);  // the next start does not sign in by itself
}

TEST_F(GameManagerServices, InitializeGamePrefsOverwritesBests) {
  GameManager& gm = Gm();
  gm.gamePrefs->Player->SetTrackScore(0, 12);
  gm.Save();
  // No Save follows, so the 0 read after the restart shows that this call stores the fresh
  // preferences itself.
  gm.InitializeGamePrefs();
  StartAgain();
  EXPECT_EQ(Gm().gamePrefs->Player->GetTrackScore(0), 0);
}

}  // namespace
}  // namespace lapswap
