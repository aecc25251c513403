// Temporary files of interrupted writes are removed at the next start: only
// those of our own naming, and only in the data folder itself.
#include <gtest/gtest.h>

#include "engine/pending_file.h"
#include "player_files_fixture.h"

namespace lapswap {
namespace {

namespace fs = std::filesystem;

using LeftoverFiles = PlayerFilesTest;

TEST_F(LeftoverFiles, OnlyOursAreRemovedAndOnlyFromTheDataFolder) {
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {"objH.dat.tmp.a1B2c3", true},
      {"prefs.json.tmp.ZZZZZZ", true},
      {"services.json.tmp.000000", true},
      {"services.json.bad.tmp.q9Q9q9", true},
      {"objH.dat.bad.tmp", true},  // the fixed name of older versions
      {"objH.dat", false},
      {"objH.dat.bad", false},
      {"prefs.json.bad.2", false},
      {"objH.dat.tmp.short", false},
      {"objH.dat.tmp.toolong7", false},
      {"objH.dat.tmp.ab-cd_", false},
      {"notes.txt.tmp.a1B2c3", false},
      {"xobjH.dat.tmp.a1B2c3", false},
  };
  for (const Case& c : cases) Write(PathOf(c.name), "x");
  fs::create_directories(dir_ / "below");
  Write((dir_ / "below" / "objH.dat.tmp.a1B2c3").string(), "x");
  Write((dir_ / "elsewhere").string(), "precious");
  fs::create_symlink(dir_ / "elsewhere", dir_ / "prefs.json.tmp.link00");

  EXPECT_EQ(RemoveLeftoverFiles(dir_.string(), {"objH.dat", "prefs.json", "services.json"}), 5);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(PathOf(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(dir_ / "below" / "objH.dat.tmp.a1B2c3"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "prefs.json.tmp.link00"));
  EXPECT_EQ(Read((dir_ / "elsewhere").string()), "precious");
}

}  // namespace
}  // namespace lapswap
