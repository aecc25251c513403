/*
 * Runs the save tool in-process through RunSaveTool, with string streams in place of the console,
 * and checks the exit code, the printed JSON and what is left on disk. Each test gets a directory
 * of its own and a file path in it that does not exist yet. Run clears both streams before a call,
 * so checks made after it see that call's output alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/save_tool.h"
#include "save_streams.h"

namespace lapswap {
namespace {

namespace fs = std::filesystem;

class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's files.
    dir = fs::temp_directory_path() / ("lapswap_tool_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run with the same process id may have left, since several
    // tests count on an empty directory.
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "objH.dat").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunSaveTool(args, out, err);
  }
  nlohmann::json Shown() {
    // A nonzero exit is reported with the tool's message before parsing, which throws if the
    // output is not JSON.
    EXPECT_EQ(Run({"show", path}), 0) << err.str();
    return nlohmann::json::parse(out.str());
  }

  fs::path dir;
  std::string path;
  std::ostringstream out, err;
};

TEST_F(SaveToolTest, ShowOfAMissingFilePrintsDefaultsAndWritesNothing) {
  // Defaults are told apart from a file by the source, by versions of 0 and by a player that is
  // not valid, as it was never read.
  nlohmann::json expected = nlohmann::json::parse(R"({
    "source": "defaults", "valid": true, "fileVersion": 0, "lastSelectedTrack": 1,
    "settings": {"valid": true, "fileVersion": 0, "audioOn": true, "musicOn": true, "soundsOn": true,
                 "autoSignIn": true, "dontAskRate": false},
    "player": {"valid": false, "fileVersion": 0, "dontRateAgain": false, "score": 0,
               "trackScores": [0, 0, 0, 0], "total": 0}})");
  EXPECT_EQ(Shown(), expected);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(SaveToolTest, NewWritesWhatShowReadsBack) {
  // Track 3 is given twice, first 4 and then 2, and keeps the higher 4. The total is then 12 + 4 =
  // 16; the legacy score of -7 is stored but not added.
  ASSERT_EQ(Run({"new",
                 path,
                 "--track-best",
                 "0=12",
                 "--track-best",
                 "3=4",
                 "--track-best",
                 "3=2",
                 "--legacy-score",
                 "-7",
                 "--last-track",
                 "2",
                 "--audio",
                 "off",
                 "--music",
                 "off",
                 "--sounds",
                 "on",
                 "--auto-sign-in",
                 "off",
                 "--dont-ask-rate",
                 "on",
                 "--dont-rate-again",
                 "on"}),
            0)
      << err.str();
  nlohmann::json j = Shown();
  EXPECT_EQ(j["source"], "file");
  EXPECT_EQ(j["valid"], true);
  EXPECT_EQ(j["fileVersion"], 5);
  EXPECT_EQ(j["lastSelectedTrack"], 2);
  EXPECT_EQ(j["settings"], nlohmann::json::parse(R"({"valid": true, "fileVersion": 2, "audioOn": false,
      "musicOn": false, "soundsOn": true, "autoSignIn": false, "dontAskRate": true})"));
  EXPECT_EQ(j["player"], nlohmann::json::parse(R"({"valid": true, "fileVersion": 2, "dontRateAgain": true,
      "score": -7, "trackScores": [12, 0, 0, 4], "total": 16})"));
}

TEST_F(SaveToolTest, ShowNeverWritesEvenForADamagedFile) {
  { std::ofstream(path, std::ios::binary) << "garbage"; }
  nlohmann::json j = Shown();
  EXPECT_EQ(j["source"], "defaults");
  EXPECT_EQ(j["player"]["total"], 0);
  // One entry means the damaged file is still alone: no repaired file or set-aside copy was put
  // next to it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Values must fit their range as well as parse: track indexes end at 3, the last track at 4, and
// 99999999999 is too big for 32 bits.
TEST_F(SaveToolTest, BadArgumentsExitTwoWithAMessage) {
  std::vector<std::vector<std::string>> cases = {
      {},
      {"frob"},
      {"show"},
      {"show", "a", "b"},
      {"new"},
      {"new", path, "--audio"},
      {"new", path, "--audio", "maybe"},
      {"new", path, "--track-best", "7"},
      {"new", path, "--track-best", "4=1"},
      {"new", path, "--track-best", "x=1"},
      {"new", path, "--legacy-score", "99999999999"},
      {"new", path, "--last-track", "5"},
      {"new", path, "--colour", "on"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(err.str().empty());
    EXPECT_TRUE(out.str().empty());
  }
  // Several cases name a good path before the bad option, so this shows that nothing is written
  // until the arguments have been accepted.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(SaveToolTest, UnwritableTargetExitsOne) {
  // The parent directory does not exist and is not created. Exit code 1 sets a failed write apart
  // from the 2 for bad arguments.
  EXPECT_EQ(Run({"new", (dir / "missing" / "objH.dat").string()}), 1);
  EXPECT_FALSE(err.str().empty());
}

}  // namespace
}  // namespace lapswap
