// Every file of the player's is written with the mode the player's umask
// gives a new file, and a replaced file keeps the mode it had.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "player_files_fixture.h"

namespace lapswap {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat s {};
  ::stat(path.c_str(), &s);
  return s.st_mode & 07777;
}

using SavedFileMode = PlayerFilesTest;

TEST_F(SavedFileMode, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "a browser's file system has no umask (and node's real files keep node's own)";
#endif
  struct Case {
    mode_t umask;
    int existingMode;  ///< -1: no file before the write
    mode_t expected;
  };
  const Case cases[] = {
      {022, -1, 0644}, {077, -1, 0600}, {002, -1, 0664}, {022, 0600, 0600}, {077, 0664, 0664}, {0, 0640, 0640},
  };
  const mode_t previous = ::umask(022);
  for (const PlayerFileKind& kind : PlayerFileKinds()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + " umask " + std::to_string(c.umask) + " existing " +
                   std::to_string(c.existingMode));
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      const std::string path = PathOf(kind.name);
      if (c.existingMode >= 0) {
        // A readable file of the game's own, so the write replaces it.
        kind.readThenWrite(world_, path);
        ::chmod(path.c_str(), static_cast<mode_t>(c.existingMode));
      }
      ::umask(c.umask);
      kind.readThenWrite(world_, path);
      ::umask(022);
      ASSERT_TRUE(fs::exists(path));
      EXPECT_EQ(ModeOf(path), c.expected);
      EXPECT_FALSE(fs::exists(path + ".bad")) << "the file was readable";
    }
  }
  ::umask(previous);
}

}  // namespace
}  // namespace lapswap
