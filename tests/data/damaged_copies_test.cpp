// Damaged files of the player's are kept aside the same way for every file:
// three copies, newest first; never written through a link; and a file that
// cannot be kept aside is not overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/stored_file.h"
#include "player_files_fixture.h"

namespace lapswap {
namespace {

namespace fs = std::filesystem;

using DamagedCopies = PlayerFilesTest;

TEST_F(DamagedCopies, TheThreeMostRecentAreKeptNewestFirst) {
  for (const PlayerFileKind& kind : PlayerFileKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string path = PathOf(kind.name);
    for (int n = 1; n <= 4; ++n) {
      Write(path, Damaged(n));
      kind.readThenWrite(world_, path);
    }
    EXPECT_EQ(Read(StoredFile::DamagedCopyPath(path, 0)), Damaged(4));
    EXPECT_EQ(Read(StoredFile::DamagedCopyPath(path, 1)), Damaged(3));
    EXPECT_EQ(Read(StoredFile::DamagedCopyPath(path, 2)), Damaged(2));
    EXPECT_FALSE(fs::exists(path + ".bad.3"));
  }
}

TEST_F(DamagedCopies, ACopyCutShortByAKillCostsNoOlderCopy) {
  // A rotation stopped between its renames leaves NAME.bad free: the next
  // copy takes that place and the older ones stay.
  const std::string path = PathOf("prefs.json");
  Write(StoredFile::DamagedCopyPath(path, 1), "older");
  Write(StoredFile::DamagedCopyPath(path, 2), "oldest");
  Write(path, Damaged(1));
  StoredFile file(path);
  file.MarkDamaged();
  Result<void> kept = file.KeepDamagedAside();
  ASSERT_TRUE(kept) << kept.ErrorMessage();
  EXPECT_EQ(Read(StoredFile::DamagedCopyPath(path, 0)), Damaged(1));
  EXPECT_EQ(Read(StoredFile::DamagedCopyPath(path, 1)), "older");
  EXPECT_EQ(Read(StoredFile::DamagedCopyPath(path, 2)), "oldest");
}

TEST_F(DamagedCopies, AreNeverWrittenThroughALink) {
  for (const PlayerFileKind& kind : PlayerFileKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string path = PathOf(kind.name);
    // Links planted at every name a copy passes through, the fixed temporary
    // name that older versions used included, each to a file elsewhere.
    const std::vector<std::string> planted = {StoredFile::DamagedCopyPath(path, 0),
                                              StoredFile::DamagedCopyPath(path, 1),
                                              StoredFile::DamagedCopyPath(path, 2), path + ".bad.tmp"};
    fs::create_directories(dir_ / "elsewhere");
    for (size_t i = 0; i < planted.size(); ++i) {
      std::string victim = (dir_ / "elsewhere" / (std::string(kind.name) + std::to_string(i))).string();
      Write(victim, "precious");
      fs::create_symlink(victim, planted[i]);
    }
    Write(path, Damaged(1));
    kind.readThenWrite(world_, path);

    for (const auto& victim : fs::directory_iterator(dir_ / "elsewhere"))
      EXPECT_EQ(Read(victim.path().string()), "precious") << victim.path();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(StoredFile::DamagedCopyPath(path, 0))));
    EXPECT_EQ(Read(StoredFile::DamagedCopyPath(path, 0)), Damaged(1));
    fs::remove_all(dir_ / "elsewhere");
  }
}

TEST_F(DamagedCopies, AFileThatCannotBeKeptAsideIsNotOverwrittenAndTheLogSaysSo) {
  for (const PlayerFileKind& kind : PlayerFileKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string path = PathOf(kind.name);
    Write(path, Damaged(1));
    fs::create_directory(StoredFile::DamagedCopyPath(path, 0));  // no copy can take that name
    ClearLog();
    kind.readThenWrite(world_, path);

    EXPECT_EQ(Read(path), Damaged(1));
    ASSERT_FALSE(LogLines().empty());
    for (const std::string& line : LogLines()) EXPECT_EQ(line.find("copy kept"), std::string::npos) << line;
  }
}

TEST_F(DamagedCopies, APrivateFileGivesAPrivateCopy) {
  const mode_t previous = ::umask(022);
  for (const PlayerFileKind& kind : PlayerFileKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string path = PathOf(kind.name);
    Write(path, Damaged(1));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    kind.readThenWrite(world_, path);
    EXPECT_EQ(fs::status(StoredFile::DamagedCopyPath(path, 0)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
  }
  ::umask(previous);
}

}  // namespace
}  // namespace lapswap
