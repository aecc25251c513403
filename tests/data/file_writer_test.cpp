// The file writer: the newest bytes of every file reach the disk, in the
// order handed over, on its thread or in place; failures are logged; bytes a
// file already holds are not written again; nothing handed over is lost when
// the writer ends.
#include "engine/file_writer.h"

#include <gtest/gtest.h>

#include "engine/threads.h"
#include "player_files_fixture.h"

namespace lapswap {
namespace {

namespace fs = std::filesystem;

// Runs every test in both modes. A threaded writer may skip bytes that newer ones replace, so the
// tests call Wait, or end the writer, before they look at the disk.
class FileWriterTest : public PlayerFilesTest, public ::testing::WithParamInterface<FileWriter::Mode> {
 protected:
  void SetUp() override {
    PlayerFilesTest::SetUp();
    // The skip comes after the base set-up, so the fixture is complete when its tear-down runs.
    if (GetParam() == FileWriter::Mode::Thread && !kHaveThreads)
      GTEST_SKIP() << "a browser build without threads writes in place";
  }
  std::shared_ptr<StoredFile> File(const std::string& name) { return std::make_shared<StoredFile>(PathOf(name)); }
  size_t FilesInDir() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }
};

TEST_P(FileWriterTest, TheNewestBytesOfEveryFileAreWritten) {
  FileWriter writer(GetParam());
  auto a = File("a.json"), b = File("b.json");
  for (int n = 1; n <= 20; ++n) {
    EXPECT_TRUE(writer.Replace(a, "a" + std::to_string(n), "a: "));
    if (n % 5 == 0) {
      EXPECT_TRUE(writer.Replace(b, "b" + std::to_string(n), "b: "));
    }
  }
  writer.Wait();
  EXPECT_EQ(Read(a->path()), "a20");
  EXPECT_EQ(Read(b->path()), "b20");
  EXPECT_EQ(FilesInDir(), 2u) << "no temporary file is left";
  EXPECT_GE(writer.writesDone(), 2u);
  // At most one write for each call: 20 for a, and 4 for b at n = 5, 10, 15 and 20. The lower
  // bound is one for each file, as waiting bytes may be replaced by newer ones.
  EXPECT_LE(writer.writesDone(), 24u);
  EXPECT_TRUE(LogLines().empty());
}

TEST_P(FileWriterTest, AFailedWriteIsLoggedAndLeavesTheOldFile) {
  FileWriter writer(GetParam());
  auto file = File("kept.json");
  Write(file->path(), "old");
  // A file marked as damaged must be copied aside before it is replaced. The directory made below
  // takes the copy's name, so the copy fails and the write with it.
  file->MarkDamaged();
  fs::create_directory(StoredFile::DamagedCopyPath(file->path(), 0));  // so no copy can be kept
  const bool handed = writer.Replace(file, "new", "kept: cannot save: ");
  writer.Wait();
  EXPECT_EQ(handed, GetParam() == FileWriter::Mode::Thread) << "only a write in place knows its result at once";
  EXPECT_EQ(Read(file->path()), "old");
  ASSERT_EQ(LogLines().size(), 1u);
  // A result of 0 from rfind with start 0 means that the line begins with this text.
  EXPECT_EQ(LogLines()[0].rfind("kept: cannot save: cannot keep a copy of the damaged file", 0), 0u) << LogLines()[0];
  EXPECT_EQ(writer.writesDone(), 0u);
}

TEST_P(FileWriterTest, BytesTheFileHoldsAreNotWrittenAgainUnlessTheFileWasReplaced) {
  FileWriter writer(GetParam());
  auto file = File("same.json");
  writer.Replace(file, "same", "");
  writer.Replace(file, "same", "");
  writer.Wait();
  writer.Replace(file, "same", "");
  writer.Wait();
  // Three calls with the same bytes count as one write, whether the repeat came before or after
  // the first was finished.
  EXPECT_EQ(writer.writesDone(), 1u);

  // Remembering the last bytes is not enough: the writer also has to notice a file changed or,
  // further down, removed by someone else.
  Write(file->path(), "changed behind the writer's back");
  writer.Replace(file, "same", "");
  writer.Wait();
  EXPECT_EQ(writer.writesDone(), 2u);
  EXPECT_EQ(Read(file->path()), "same");

  fs::remove(file->path());
  writer.Replace(file, "same", "");
  writer.Wait();
  EXPECT_EQ(writer.writesDone(), 3u);
  EXPECT_EQ(Read(file->path()), "same");
}

TEST_P(FileWriterTest, AnEndingWriterFinishesEveryWriteHandedOver) {
  std::vector<std::shared_ptr<StoredFile>> files;
  for (int i = 0; i < 5; ++i) files.push_back(File("f" + std::to_string(i)));
  {
    FileWriter writer(GetParam());
    // File i last receives n = 45 + i, so f0 ends with 45 and f4 with 49. There is no Wait here;
    // leaving the block must finish the writes.
    for (int n = 0; n < 50; ++n) writer.Replace(files[n % 5], std::to_string(n), "");
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Read(files[i]->path()), std::to_string(45 + i));
}

INSTANTIATE_TEST_SUITE_P(BothModes, FileWriterTest,
                         ::testing::Values(FileWriter::Mode::Thread, FileWriter::Mode::InPlace), [](const auto& info) {
                           return info.param == FileWriter::Mode::Thread ? "Thread" : "InPlace";
                         });

}  // namespace
}  // namespace lapswap
