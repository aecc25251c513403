/*
 * Replaces a file whole, but first copies a damaged one aside. Replace calls KeepDamagedAside
 * before anything else, so when no copy can be made it returns with the original still in place.
 * It then asks HoldsAlready whether its own last write is still on disk with the same bytes, and
 * only otherwise writes and records the new file in last_.
 */
#include "engine/stored_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/file_util.h"
#include "engine/pending_file.h"

namespace lapswap {
namespace {
/// Closes a descriptor when the reading of the damaged file ends, however it ends.
struct ClosedAtEnd {
  int fd;
  ~ClosedAtEnd() { ::close(fd); }
};
}  // namespace

std::string StoredFile::DamagedCopyPath(const std::string& path, int age) {
  return path + ".bad" + (age == 0 ? std::string() : "." + std::to_string(age));
}

Result<void> StoredFile::KeepDamagedAside() {
  if (!damaged_) return {};
  int source = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) {
    // Gone since it was read: nothing is left to lose.
    if (errno == ENOENT) {
      damaged_ = false;
      return {};
    }
    return Error{"cannot open " + path_ + ": " + std::strerror(errno)};
  }
  ClosedAtEnd closer{source};
  struct stat status {};
  if (::fstat(source, &status) != 0) return Error{"cannot examine " + path_ + ": " + std::strerror(errno)};
  if (!S_ISREG(status.st_mode)) return Error{path_ + " is not a regular file"};

  Result<PendingFile> copy = PendingFile::Create(DamagedCopyPath(path_, 0));
  if (!copy) return Error{copy.ErrorMessage()};
  // A private file gives a private copy.
  if (Result<void> mode = copy->SetMode(status.st_mode & 0777); !mode) return mode;
  if (Result<void> copied = copy->CopyFrom(source); !copied) return copied;
  // The new copy is filled before the older ones shift, so a failed read or write leaves them
  // under their old names. The shift must come before Commit, which takes the name it frees.
  if (Result<void> room = MakeRoomForNewestCopy(); !room) return room;
  if (Result<void> committed = copy->Commit(); !committed) return committed;
  damaged_ = false;
  return {};
}

Result<void> StoredFile::MakeRoomForNewestCopy() const {
  int firstFree = kDamagedCopies - 1;  // all taken: the oldest is renamed over
  for (int age = 0; age < kDamagedCopies; ++age) {
    std::string copy = DamagedCopyPath(path_, age);
    struct stat status {};
    // lstat looks at a link itself, so a link whose target is gone still counts as a taken place.
    if (::lstat(copy.c_str(), &status) != 0) {
      if (errno != ENOENT) return Error{"cannot examine " + copy + ": " + std::strerror(errno)};
      firstFree = age;
      break;
    }
    if (S_ISDIR(status.st_mode)) return Error{copy + " is a folder, not a copy of ours"};
  }
  // Runs from the oldest place down, so no rename lands on a copy that has yet to move. With ages
  // 0 and 1 taken, firstFree is 2: age 1 moves to 2, then 0 to 1. With firstFree 0 nothing moves.
  for (int age = firstFree; age > 0; --age) {
    std::string from = DamagedCopyPath(path_, age - 1), to = DamagedCopyPath(path_, age);
    if (::rename(from.c_str(), to.c_str()) != 0)
      return Error{"cannot move " + from + " to " + to + ": " + std::strerror(errno)};
  }
  return {};
}

bool StoredFile::HoldsAlready(const std::string& bytes) const {
  struct stat status {};
  // A size of -1 means no write is on record, so the caller has to write.
  if (last_.size < 0 || ::lstat(path_.c_str(), &status) != 0) return false;
  return status.st_dev == last_.device && status.st_ino == last_.inode && status.st_size == last_.size &&
         status.st_mtim.tv_sec == last_.modified.tv_sec && status.st_mtim.tv_nsec == last_.modified.tv_nsec &&
         bytes == last_.bytes;
}

Result<void> StoredFile::Replace(const std::string& bytes, bool* wrote) {
  if (wrote) *wrote = false;
  if (Result<void> kept = KeepDamagedAside(); !kept)
    return Error{"cannot keep a copy of the damaged file: " + kept.ErrorMessage()};
  if (HoldsAlready(bytes)) return {};
  // Forgotten before the write: if that or the lstat after it fails, the record stays empty and
  // the next Replace writes again instead of relying on an outdated match.
  last_ = Written{};
  if (Result<void> written = WriteFileAtomically(path_, bytes); !written) return written;
  if (wrote) *wrote = true;
  struct stat status {};
  if (::lstat(path_.c_str(), &status) == 0)
    last_ = {status.st_dev, status.st_ino, status.st_size, status.st_mtim, bytes};
  return {};
}

}  // namespace lapswap
