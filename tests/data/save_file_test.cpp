/*
 * Checks how the save file is read, repaired and replaced on disk. SaveFile::Load must give usable
 * records whatever the file holds, and Save must either replace the file completely or leave the
 * old one alone. The two are linked: a load that finds damage leaves a copy pending, and the next
 * save has to put the damaged file aside before it writes. Damage within the content is tried
 * directly on bytes through LoadPrefsFromBytes, without touching the disk.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/easy_serializer.h"
#include "data/save_file.h"
#include "engine/log.h"
#include "save_streams.h"

namespace lapswap {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Gives each test an empty folder of its own and a cleared log, so that tests can count files and
// log lines exactly.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs at the same time apart; the removal clears what
    // an aborted run with the same name left.
    dir = fs::temp_directory_path() / ("lapswap_save_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "objH.dat").string();
    ClearLog();
  }
  void TearDown() override { fs::remove_all(dir); }

  void WriteRaw(const std::string& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  Bytes ReadRaw(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Counts the direct entries of the folder, with a subfolder as one, so a stray temporary file
  // shows up.
  std::size_t FilesInDir() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }

  fs::path dir;
  std::string path;
};

TEST_F(SaveFileTest, MissingFileGivesFreshDefaultsAndWritesNothing) {
  SaveFile file(path);
  LoadResult r = file.Load();
  EXPECT_EQ(r.source, LoadSource::Defaults);
  EXPECT_FALSE(r.damaged);
  EXPECT_TRUE(r.prefs->Valid());
  const SettingsPrefs& s = *r.prefs->Settings;
  EXPECT_TRUE(s.AudioOn() && s.MusicOn() && s.SoundsOn() && s.AutoSignIn());
  EXPECT_FALSE(s.DontAskRate());
  EXPECT_EQ(r.prefs->Player->TotalScore(), 0);
  EXPECT_EQ(r.prefs->LastSelectedTrack, 1);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(FilesInDir(), 0u);
}

TEST_F(SaveFileTest, WrittenRecordsReadBackEqualAndValid) {
  GamePrefs prefs;
  prefs.InitializeData();
  prefs.Settings->ToggleSounds();
  prefs.Settings->SetAutoSignIn(false);
  prefs.Settings->SetDontAskRate(true);
  prefs.Player->SetTrackScore(1, 44);
  prefs.Player->SetTrackScore(3, 2);
  prefs.Player->StoreScore(17);
  prefs.Player->SetDontRateAgain(true);
  prefs.LastSelectedTrack = 4;
  SaveFile file(path);
  ASSERT_TRUE(file.Save(prefs));

  // A second SaveFile on the same path does the reading, so the values can only have come from the
  // disk.
  LoadResult r = SaveFile(path).Load();
  EXPECT_EQ(r.source, LoadSource::File);
  EXPECT_FALSE(r.damaged);
  const GamePrefs& g = *r.prefs;
  EXPECT_TRUE(g.Valid() && g.Settings->Valid() && g.Player->Valid());
  EXPECT_EQ(g.LastSelectedTrack, 4);
  EXPECT_TRUE(g.Settings->AudioOn());
  EXPECT_TRUE(g.Settings->MusicOn());
  EXPECT_FALSE(g.Settings->SoundsOn());
  EXPECT_FALSE(g.Settings->AutoSignIn());
  EXPECT_TRUE(g.Settings->DontAskRate());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Player->GetTrackScore(i), prefs.Player->GetTrackScore(i));
  EXPECT_EQ(g.Player->Score(), 17);
  EXPECT_TRUE(g.Player->DontRateAgain());
  EXPECT_EQ(FilesInDir(), 1u) << "no temporary file left behind";
}

// Whatever is damaged, the caller gets both nested records and a track table. The source tells how
// much survived: Defaults when no usable root was found, File when the root could be read, even if
// parts of it were replaced.
TEST_F(SaveFileTest, DamagedFilesYieldCompleteRecords) {
  SaveLayout base;
  struct Case {
    const char* name;
    Bytes bytes;
    LoadSource source;
    std::int32_t track;
    std::int32_t total;
  };
  std::vector<Case> cases;
  cases.push_back({"not a stream", Bytes{1, 2, 3}, LoadSource::Defaults, 1, 0});
  cases.push_back({"empty file", Bytes{}, LoadSource::Defaults, 1, 0});
  // A well-formed stream, but its root is a SettingsPrefs where a GamePrefs is expected.
  cases.push_back({"root of another class",
                   StreamBuilder().Header(3).Library(2, "L").Typed(3, "SettingsPrefs", 2, base.settings).End().Take(),
                   LoadSource::Defaults, 1, 0});
  {
    SaveLayout l;
    l.game = {Int32("bxllk1", 5), NullClass("sxtxnw1", "SettingsPrefs", 2), Ref("sxtxww2", "PlayerData", 2, 4),
              Int32("bxgfz1", 2)};
    // Only the settings are replaced; the track and the total of 20 are kept.
    cases.push_back({"null settings", l.Build(), LoadSource::File, 2, 20});
  }
  {
    SaveLayout l;
    Remove(l.game, "sxtxww2");
    // Losing the player record also puts the last track back to 1, although the file still counts
    // as the source.
    cases.push_back({"missing player", l.Build(), LoadSource::File, 1, 0});
  }
  {
    SaveLayout l;
    Remove(l.game, "bxllk1");
    cases.push_back({"no root version", l.Build(), LoadSource::File, 1, 0});
  }
  {
    SaveLayout l;
    Remove(l.player, "cqgyyl");
    // The loss stays within the player record: the total falls to 0, but the last track is still
    // 3.
    cases.push_back({"no per-track table", l.Build(), LoadSource::File, 3, 0});
  }
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadResult r = LoadPrefsFromBytes(c.bytes);
    EXPECT_TRUE(r.damaged);
    EXPECT_FALSE(r.problem.empty());
    EXPECT_EQ(r.source, c.source);
    ASSERT_NE(r.prefs->Settings, nullptr);
    ASSERT_NE(r.prefs->Player, nullptr);
    EXPECT_TRUE(r.prefs->Player->HasTrackTable());
    EXPECT_EQ(r.prefs->LastSelectedTrack, c.track);
    EXPECT_EQ(r.prefs->Player->TotalScore(), c.total);
  }
}

TEST_F(SaveFileTest, LastTrackOutsideOneToFourBecomesOne) {
  // 0 and 5 are the nearest values outside the range. Only the track is corrected; the scores
  // stay.
  for (std::int32_t track : {0, 5, -3, 1000}) {
    SaveLayout l;
    Replace(l.game, Int32("bxgfz1", track));
    LoadResult r = LoadPrefsFromBytes(l.Build());
    EXPECT_EQ(r.prefs->LastSelectedTrack, 1) << track;
    EXPECT_EQ(r.source, LoadSource::File);
    EXPECT_EQ(r.prefs->Player->TotalScore(), 20);
  }
}

TEST_F(SaveFileTest, DamagedFileIsKeptAsideBeforeTheFirstSaveOnly) {
  Bytes damaged{0xDE, 0xAD, 0xBE, 0xEF};
  WriteRaw(path, damaged);
  SaveFile file(path);
  LoadResult r = file.Load();
  EXPECT_TRUE(r.damaged);
  // Loading only notes that a copy is due. It is made by the first save, just before the damaged
  // file would be lost.
  EXPECT_TRUE(file.DamagedCopyPending());
  EXPECT_FALSE(fs::exists(path + ".bad")) << "loading writes nothing";

  ASSERT_TRUE(file.Save(*r.prefs));
  EXPECT_EQ(ReadRaw(path + ".bad"), damaged);
  EXPECT_FALSE(file.DamagedCopyPending());
  EXPECT_EQ(SaveFile(path).Load().source, LoadSource::File);

  // Changing the copy by hand shows whether a later save writes it again; the single byte 7 must
  // survive.
  WriteRaw(path + ".bad", {7});
  ASSERT_TRUE(file.Save(*r.prefs));
  EXPECT_EQ(ReadRaw(path + ".bad"), Bytes{7}) << "a later save keeps the copy as it is";
  EXPECT_EQ(FilesInDir(), 2u);
}

TEST_F(SaveFileTest, ReadableFileIsNotKeptAside) {
  SaveFile writer(path);
  GamePrefs prefs;
  prefs.InitializeData();
  ASSERT_TRUE(writer.Save(prefs));
  SaveFile file(path);
  LoadResult r = file.Load();
  EXPECT_FALSE(r.damaged);
  ASSERT_TRUE(file.Save(*r.prefs));
  EXPECT_FALSE(fs::exists(path + ".bad"));
}

TEST_F(SaveFileTest, FailedWriteLeavesTheOldFileAndIsLogged) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "a browser's file system has no file size limit to make a write fail part-way";
#endif
  GamePrefs old;
  old.InitializeData();
  old.Player->SetTrackScore(0, 9);
  SaveFile file(path);
  ASSERT_TRUE(file.Save(old));
  Bytes before = ReadRaw(path);

  GamePrefs next;
  next.InitializeData();
  next.Player->SetTrackScore(0, 50);
  // A file size limit makes the write of the temporary file fail part-way,
  // as a full disk would.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  rlimit tiny = previous;
  // Lowers only the soft limit. The hard limit stays as it was, so the old value can be restored
  // without special rights.
  tiny.rlim_cur = 16;
  ::setrlimit(RLIMIT_FSIZE, &tiny);
  // The limit holds for the whole process, so it is lifted right after this call, before any check
  // can leave the test early.
  bool saved = file.Save(next);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadRaw(path), before);
  EXPECT_EQ(FilesInDir(), 1u) << "the temporary file is removed";
  ASSERT_FALSE(LogLines().empty());
  // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
  // reason open.
  EXPECT_EQ(LogLines().back().rfind("Save failed: ", 0), 0u);
  EXPECT_EQ(SaveFile(path).Load().prefs->Player->GetTrackScore(0), 9);
}

TEST_F(SaveFileTest, FailedRenameAndMissingFolderReturnFalse) {
  GamePrefs prefs;
  prefs.InitializeData();
  // A folder with something in it stands where the file should go, so the temporary file can be
  // written but not renamed over it.
  fs::create_directories(path + "/occupied");
  EXPECT_FALSE(SaveFile(path).Save(prefs));
  EXPECT_TRUE(fs::is_directory(path));
  // The one entry is that folder: the temporary file was removed after the failed rename.
  EXPECT_EQ(FilesInDir(), 1u);
  EXPECT_FALSE(SaveFile((dir / "no_such_folder" / "objH.dat").string()).Save(prefs));
  // One line for each of the two failed saves.
  EXPECT_EQ(LogLines().size(), 2u);
}

// Here the folder is loaded first, so a damaged copy is pending. A folder cannot be put aside as a
// file, and the save must then give up rather than replace the only original.
TEST_F(SaveFileTest, UncopyableDamagedFileIsNotOverwritten) {
  fs::create_directories(path + "/occupied");
  SaveFile file(path);
  LoadResult r = file.Load();
  EXPECT_TRUE(r.damaged);
  EXPECT_FALSE(file.Save(*r.prefs));
  EXPECT_TRUE(fs::is_directory(path + "/occupied"));
  ASSERT_FALSE(LogLines().empty());
  EXPECT_EQ(LogLines().back().rfind("Save failed: ", 0), 0u);
}

TEST_F(SaveFileTest, OversizedFileIsDamagedNotRead) {
  // One byte above the accepted size is enough for the file to count as damaged.
  WriteRaw(path, Bytes(static_cast<std::size_t>(EasySerializer::kMaxFileBytes) + 1, 0));
  LoadResult r = SaveFile(path).Load();
  EXPECT_TRUE(r.damaged);
  EXPECT_EQ(r.source, LoadSource::Defaults);
}

}  // namespace
}  // namespace lapswap
