// A file of the player's that the game replaces whole (the save file, the
// preferences, the services profile). Every write is atomic (PendingFile).
// When a read finds the file damaged, a copy of it is kept aside before
// anything replaces it: NAME.bad, with the two copies before it moved to
// NAME.bad.1 and NAME.bad.2 (newest first, the oldest dropped). A damaged
// file that cannot be copied aside is never replaced.
#pragma once

#include <string>

namespace lapswap {

class StoredFile {
 public:
  /// How many damaged copies are kept: NAME.bad, NAME.bad.1, NAME.bad.2.
  static constexpr int kDamagedCopies = 3;

  explicit StoredFile(std::string path) : path_(std::move(path)) {}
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
  /// False with the reason in `error` when no copy could be made; the file
  /// stays marked, so a later write tries again before replacing it.
  bool KeepDamagedAside(std::string* error);

  /// Keeps a damaged file aside first, then writes `bytes` atomically. False
  /// with the reason in `error` when either fails; the file is then unchanged.
  bool Replace(const std::string& bytes, std::string* error);

 private:
  /// Moves the copies one place older, up to the first free place, so that
  /// NAME.bad is free. A rotation cut short by a kill costs no copy but the oldest.
  bool MakeRoomForNewestCopy(std::string* error) const;

  std::string path_;
  bool damaged_ = false;
};

}  // namespace lapswap
