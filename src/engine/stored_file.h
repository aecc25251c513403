// A file of the player's that the game replaces whole (the save file, the
// preferences, the services profile). Every write is atomic (PendingFile).
// When a read finds the file damaged, a copy of it is kept aside before
// anything replaces it: NAME.bad, with the two copies before it moved to
// NAME.bad.1 and NAME.bad.2 (newest first, the oldest dropped). A damaged
// file that cannot be copied aside is never replaced. One object may be
// shared by the main thread and the file writer's thread (FileWriter).
#pragma once

#include <sys/types.h>

#include <atomic>
#include <ctime>
#include <string>

#include "engine/result.h"

namespace lapswap {

class StoredFile {
 public:
  /// How many damaged copies are kept: NAME.bad, NAME.bad.1, NAME.bad.2.
  static constexpr int kDamagedCopies = 3;

  explicit StoredFile(std::string path) : path_(std::move(path)) {}
  StoredFile(const StoredFile&) = delete;
  StoredFile& operator=(const StoredFile&) = delete;
  const std::string& path() const { return path_; }

  /// The damaged copy of age `age` (0 the newest) of the file at `path`.
  static std::string DamagedCopyPath(const std::string& path, int age);

  /// The file on disk was found damaged; it is copied aside before it is replaced.
  void MarkDamaged() { damaged_ = true; }
  /// A damaged file is on disk without a copy yet.
  bool damagedPending() const { return damaged_; }

  /// Copies a file marked damaged aside now; does nothing otherwise. The copy
  /// is a new file of our own (never written through a link), has the mode
  /// of the damaged file and is synced before it takes the name NAME.bad.
  /// Fails with the reason when no copy could be made; the file stays
  /// marked, so a later write tries again before replacing it.
  Result<void> KeepDamagedAside();

  /// Keeps a damaged file aside first, then writes `bytes` atomically. Fails
  /// with the reason when either fails; the file is then unchanged.
  /// When the file at the path is still the one this object last wrote, and
  /// `bytes` are what it holds, nothing is written. `wrote` (when given) says
  /// whether a file was written.
  Result<void> Replace(const std::string& bytes, bool* wrote = nullptr);

 private:
  /// What identifies the file this object last wrote: a file put at the path
  /// by anything else differs in one of these.
  struct Written {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    std::string bytes;
  };
  /// True when the file at the path is `last_`, holding `bytes`.
  bool HoldsAlready(const std::string& bytes) const;

  /// Moves the copies one place older, up to the first free place, so that
  /// NAME.bad is free. A rotation cut short by a kill costs no copy but the oldest.
  Result<void> MakeRoomForNewestCopy() const;

  const std::string path_;
  std::atomic<bool> damaged_ = false;
  /// Touched by whoever writes (one writer at a time).
  Written last_;
};

}  // namespace lapswap
