// The local profile service: its store, its later-frame completions, the
// offline client, the trace of requests, and the identifier settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/file_writer.h"
#include "engine/world.h"
#include "services/local_game_services.h"
#include "services/offline_game_services.h"
#include "services/service_ids.h"
#include "services/service_overlay.h"
#include "services/tracing_game_services.h"

namespace lapswap {
namespace {

// Runs the local, offline and tracing service clients against a real World and a store file in a
// folder of the test's own. A request is answered through its callback on a later frame of the
// client's world, so the cases make a request, step a frame and then look at the result. Reports
// change the client's memory first and reach the disk through the shared FileWriter at a flush; a
// second client on the same folder stands for the next start. The last case stands apart and loads
// service identifiers from settings files.
class LocalServices : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests do not meet in one store, and it is emptied first
  // in case an earlier run left files behind.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("lapswap_svc_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    store_ = (dir_ / LocalGameServices::kStoreFile).string();
  }
  // The writer must be idle before the folder goes, or a queued write could still arrive during or
  // after the removal.
  void TearDown() override {
    FileWriter::Shared().Wait();
    std::filesystem::remove_all(dir_);
  }
  /// Clients keep their files in the test's folder and complete on its world's frames.
  ServicesContext Context() { return {world_, dir_.string()}; }
  // The callback writes to a local by reference, so the frame that answers it has to run before
  // this method returns.
  void SignIn(LocalGameServices& s) {
    bool done = false;
    s.SignIn([&](bool ok) { done = ok; });
    EXPECT_FALSE(done);  // never inside the request
    world_.Frame(1 / 60.0f);
    EXPECT_TRUE(done);
  }

  std::filesystem::path dir_;
  std::string store_;
  World world_;
};

TEST_F(LocalServices, KeepsTheHighestScoreAndUnlockTimesAcrossStarts) {
  {
    LocalGameServices s(Context());
    s.Activate();
    SignIn(s);
    s.ReportScore(12, "lb", nullptr);
    // Lower than the 12 before it, so it must not replace the stored score.
    s.ReportScore(7, "lb", nullptr);
    s.ReportProgress("ach", 100.0, nullptr);
    s.Flush();
  }
  LocalGameServices again(Context());
  again.Activate();
  // Scores and achievements are back after Activate alone; being signed in is not carried over and
  // takes a new request.
  EXPECT_FALSE(again.IsSignedIn());
  EXPECT_EQ(again.leaderboards().at("lb"), 12);
  EXPECT_EQ(again.achievements().count("ach"), 1u);
  SignIn(again);
  // Shared with the client, which fills in the score when the load completes on the next frame.
  auto q = std::make_shared<LeaderboardQuery>();
  q->id = "lb";
  bool ok = false;
  again.LoadScores(q, [&](bool s) { ok = s; });
  world_.Frame(1 / 60.0f);
  EXPECT_TRUE(ok);
  EXPECT_EQ(q->localUserScore, 12);
}

TEST_F(LocalServices, SignedOutRequestsFailAndStoreNothing) {
  LocalGameServices s(Context());
  s.Activate();
  // Starts as true so that a callback that never comes fails the check as well.
  bool result = true;
  s.ReportScore(5, "lb", [&](bool ok) { result = ok; });
  world_.Frame(1 / 60.0f);
  EXPECT_FALSE(result);
  EXPECT_FALSE(std::filesystem::exists(store_));
}

TEST_F(LocalServices, DamagedStoreReadsAsEmptyAndIsKeptAside) {
  // Text that does not parse and JSON of the wrong shape or version are treated alike: no scores
  // are loaded, and the bytes move unchanged to the file beside the store.
  for (const char* bytes : {"{not json", "[1,2]", "{\"version\": 9}", ""}) {
    { std::ofstream(store_) << bytes; }
    LocalGameServices s(Context());
    s.Activate();
    EXPECT_TRUE(s.leaderboards().empty()) << bytes;
    ASSERT_TRUE(std::filesystem::exists(store_ + ".bad")) << bytes;
    std::ifstream kept(store_ + ".bad");
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, bytes);
  }
}

TEST_F(LocalServices, DamagedStoreThatCannotBeKeptAsideIsNeverOverwritten) {
  { std::ofstream(store_) << "{damaged"; }
  std::filesystem::create_directory(store_ + ".bad");  // the copy aside cannot be made
  LocalGameServices s(Context());
  s.Activate();
  SignIn(s);
  // Gives the flush something to save, which in a healthy store would replace the file. The Wait
  // lets such a write land before the content is read.
  s.ReportScore(12, "lb", nullptr);
  s.Flush();
  FileWriter::Shared().Wait();
  std::ifstream kept(store_);
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(content, "{damaged");
}

TEST_F(LocalServices, ReportsAreKeptByOneWriteAtTheFlush) {
  LocalGameServices s(Context());
  s.Activate();
  SignIn(s);
  FileWriter& writer = FileWriter::Shared();
  // The writer is shared by the whole process, so only the difference from this count belongs to
  // the test.
  const uint64_t before = writer.writesDone();
  s.ReportScore(12, "lb", nullptr);
  s.ReportScore(20, "lb", nullptr);
  s.ReportProgress("a", 100.0, nullptr);
  s.ReportProgress("b", 100.0, nullptr);
  // Without the wait, a write still in the queue would go unnoticed by the next check.
  writer.Wait();
  EXPECT_FALSE(std::filesystem::exists(store_)) << "a report alone writes nothing";
  s.Flush();
  s.Flush();  // nothing changed since: nothing to write
  writer.Wait();
  EXPECT_EQ(writer.writesDone(), before + 1);
  LocalGameServices again(Context());
  again.Activate();
  EXPECT_EQ(again.leaderboards().at("lb"), 20);
  EXPECT_EQ(again.achievements().size(), 2u);
}

TEST_F(LocalServices, OverlayTakesTheTapThatClosesIt) {
  LocalGameServices s(Context());
  s.Activate();
  SignIn(s);
  s.ShowAchievementsUI();
  ASSERT_NE(world_.Find(ServiceOverlay::kObjectName), nullptr);
  world_.input.backKeyUp = true;
  world_.Frame(1 / 60.0f);
  // The overlay clears the key as it closes, so one press cannot also act on the game underneath.
  EXPECT_FALSE(world_.input.backKeyUp);  // the game never saw it
  EXPECT_EQ(world_.Find(ServiceOverlay::kObjectName), nullptr);
}

// A client answers on the frames of the world it was made for, even when a
// newer world runs beside it on the same thread.
TEST_F(LocalServices, CompletionsComeOnTheFramesOfTheClientsOwnWorld) {
  LocalGameServices s(Context());
  s.Activate();
  World newer;
  bool done = false;
  s.SignIn([&](bool ok) { done = ok; });
  newer.Frame(1 / 60.0f);
  EXPECT_FALSE(done);
  world_.Frame(1 / 60.0f);
  EXPECT_TRUE(done);
  s.ShowLeaderboardUI();
  EXPECT_NE(world_.Find(ServiceOverlay::kObjectName), nullptr);
  EXPECT_EQ(newer.Find(ServiceOverlay::kObjectName), nullptr);
}

TEST_F(LocalServices, OfflineSignInFailsOnALaterFrame) {
  OfflineGameServices s(Context());
  // Counted as well as recorded, to tell one answer from none or from two.
  int calls = 0;
  bool result = true;
  s.SignIn([&](bool ok) {
    ++calls;
    result = ok;
  });
  EXPECT_EQ(calls, 0);
  world_.Frame(1 / 60.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result);
  EXPECT_FALSE(s.IsSignedIn());
}

TEST_F(LocalServices, TracingReportsRequestAndCompletion) {
  TracingGameServices s(Context(), std::make_unique<LocalGameServices>(Context()));
  s.Activate();
  // No callback is given, yet the completion is still traced.
  s.SignIn(nullptr);
  world_.Frame(1 / 60.0f);
  s.ReportScore(3, "lb", nullptr);
  world_.Frame(1 / 60.0f);
  std::vector<std::string> seen;
  for (auto& e : world_.trace.recent())
    if (e["event"] == "service")
      seen.push_back(e["operation"].get<std::string>() + ":" + e["phase"].get<std::string>());
  // Activation has no answer to wait for and leaves a request event alone; the other two
  // operations leave a request and a completion each, in that order.
  EXPECT_EQ(seen, (std::vector<std::string>{"activate:request", "signIn:request", "signIn:complete",
                                            "reportScore:request", "reportScore:complete"}));
}

TEST(ServiceIds, SettingsReplaceIdentifiersAndBadFilesChangeNothing) {
  auto path = std::filesystem::temp_directory_path() / "lapswap_ids.json";
  // The identifiers are global to the process, so the old value is kept and put back after the
  // replacement is checked.
  std::string before = GameConsts::LeaderBoards::LEAD_TRACK_2;
  { std::ofstream(path) << R"({"leaderboards": {"track2": 5}})"; }
  Result<void> bad = LoadServiceIds(path.string());
  ASSERT_FALSE(bad);
  // A number where text is expected rejects the file; the message names the entry by its path, and
  // the identifier keeps its value.
  EXPECT_NE(bad.ErrorMessage().find("leaderboards.track2"), std::string::npos);
  EXPECT_EQ(GameConsts::LeaderBoards::LEAD_TRACK_2, before);
  { std::ofstream(path) << R"({"leaderboards": {"track2": "custom.two"}})"; }
  EXPECT_TRUE(LoadServiceIds(path.string()));
  EXPECT_EQ(GameConsts::LeaderBoards::LEAD_TRACK_2, "custom.two");
  GameConsts::LeaderBoards::LEAD_TRACK_2 = before;
  Result<void> shipped = LoadServiceIds(LAPSWAP_ASSET_DIR "/services.json");
  EXPECT_TRUE(shipped) << (shipped ? "" : shipped.ErrorMessage());
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace lapswap
