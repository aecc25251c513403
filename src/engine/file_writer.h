// The writer of the player's files: the game hands it a snapshot of a file's
// new bytes and goes on with its frame while a thread of the writer's own
// replaces the file (StoredFile::Replace: a damaged file kept aside first, then
// an atomic write with its syncs). The writer only writes the bytes it is
// given; the game's state never leaves the main thread. Where there are no
// threads (a browser build without them) the same write runs in place.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/stored_file.h"
#include "engine/threads.h"

namespace lapswap {

class FileWriter {
 public:
  enum class Mode {
    Thread,   ///< writes on a thread of its own, started at the first write
    InPlace,  ///< writes inside Replace
  };
  /// Threads where the platform has them, else in place.
  static constexpr Mode kDefaultMode = kHaveThreads ? Mode::Thread : Mode::InPlace;

  /// The writer every file of the player's goes through.
  static FileWriter& Shared();

  explicit FileWriter(Mode mode = kDefaultMode) : mode_(mode) {}
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  /// Waits for every write handed over, then ends the thread.
  ~FileWriter();

  /// Hands `bytes` over to replace `file` with, after every write handed over
  /// before. A write of the same file that has not begun yet is dropped: its
  /// newer bytes take its place. A failure is logged as `failurePrefix`
  /// followed by the reason. Returns false only when the write ran in place
  /// and failed.
  bool Replace(std::shared_ptr<StoredFile> file, std::string bytes, std::string failurePrefix);

  /// Returns once every write handed over so far has ended (written or failed).
  void Wait();

  /// Writes that reached the disk (skipped and failed ones not counted).
  uint64_t writesDone() const;

 private:
  struct Job {
    std::shared_ptr<StoredFile> file;
    std::string bytes;
    std::string failurePrefix;
  };
  /// Replaces the file and counts the write; false (and a log line) on failure.
  bool Run(const Job& job);
  void Loop();

  const Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  ///< a job was queued, or the writer is to stop
  std::condition_variable idle_;  ///< the queue ran empty
  std::deque<Job> queue_;
  bool busy_ = false;  ///< a job taken from the queue is being written
  bool stopping_ = false;
  uint64_t writesDone_ = 0;
  std::thread thread_;
};

}  // namespace lapswap
