/*
 * Checks how the window's size and fullscreen flag are stored in the preferences and read back,
 * including stored values of the wrong type or range. Each test gets a temporary directory,
 * emptied before it and removed after it. Written turns JSON text into opened Prefs for
 * ReadWindowPlacement, while other tests store through RememberWindowPlacement first.
 */
#include "platform/null/window_prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/file_writer.h"
#include "engine/prefs.h"

namespace lapswap {
namespace {

class WindowPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests run side by side do not delete each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("lapswap_window_prefs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // Pending writes must finish first, or one could land in the directory while it is being
    // removed.
    FileWriter::Shared().Wait();
    std::filesystem::remove_all(dir_);
  }
  std::string PrefsPath() const { return (dir_ / "prefs.json").string(); }
  /// Prefs read from a file holding `json`.
  Prefs Written(const std::string& json) const {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // Open reads it.
    std::ofstream(PrefsPath()) << json;
    Prefs prefs;
    prefs.Open(PrefsPath());
    return prefs;
  }

  std::filesystem::path dir_;
};

TEST_F(WindowPrefsTest, NothingStoredGivesThePortraitDefault) {
  Prefs prefs;
  WindowPlacement p = ReadWindowPlacement(prefs);
  EXPECT_EQ(p.width, 540);
  EXPECT_EQ(p.height, 960);
  EXPECT_FALSE(p.fullscreen);
}

TEST_F(WindowPrefsTest, RememberedPlacementSurvivesARestartWithTheOtherKeys) {
  Prefs prefs;
  prefs.Open(PrefsPath());
  prefs.SetInt("TOS_Agreed", 1);
  ASSERT_TRUE(RememberWindowPlacement(prefs, {1280, 720, true}));

  Prefs again;
  again.Open(PrefsPath());
  WindowPlacement p = ReadWindowPlacement(again);
  EXPECT_EQ(p.width, 1280);
  EXPECT_EQ(p.height, 720);
  EXPECT_TRUE(p.fullscreen);
  // Storing the placement must keep keys that belong to other code.
  EXPECT_EQ(again.GetInt("TOS_Agreed"), 1);
}

TEST_F(WindowPrefsTest, AbsurdOrForeignValuesFallBack) {
  struct Case {
    const char* json;
    int width, height;
    bool fullscreen;
  };
  // A size out of range on one side drops both sides: 159 by 700 gives 540 by 960. A value of the
  // wrong type is replaced alone, so 1.5e3 by 900 gives 540 by 900. For fullscreen, 1 means true,
  // while 0 and 7 mean false.
  const Case cases[] = {
      {R"({"window.width":800,"window.height":600,"window.fullscreen":0})", 800, 600, false},
      {R"({"window.width":0,"window.height":600})", 540, 960, false},
      {R"({"window.width":-5,"window.height":-5})", 540, 960, false},
      {R"({"window.width":100000,"window.height":700})", 540, 960, false},
      {R"({"window.width":159,"window.height":700})", 540, 960, false},
      {R"({"window.width":160,"window.height":16384})", 160, 16384, false},
      {R"({"window.width":"wide","window.height":[1],"window.fullscreen":"yes"})", 540, 960, false},
      {R"({"window.width":1.5e3,"window.height":900,"window.fullscreen":7})", 540, 900, false},
      {R"({"window.fullscreen":1})", 540, 960, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    WindowPlacement p = ReadWindowPlacement(Written(c.json));
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.fullscreen, c.fullscreen);
  }
}

TEST_F(WindowPrefsTest, AnAbsurdSizeIsNotStored) {
  Prefs prefs;
  prefs.Open(PrefsPath());
  // The call still succeeds, because the default size is stored in place of the absurd one.
  ASSERT_TRUE(RememberWindowPlacement(prefs, {0, 99999, false}));
  EXPECT_EQ(prefs.GetInt("window.width"), 540);
  EXPECT_EQ(prefs.GetInt("window.height"), 960);
}

}  // namespace
}  // namespace lapswap
