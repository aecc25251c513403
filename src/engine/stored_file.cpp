#include "engine/stored_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/file_util.h"
#include "engine/pending_file.h"

namespace lapswap {
namespace {
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

/// Closes a descriptor when the reading of the damaged file ends, however it ends.
struct ClosedAtEnd {
  int fd;
  ~ClosedAtEnd() { ::close(fd); }
};
}  // namespace

std::string StoredFile::DamagedCopyPath(const std::string& path, int age) {
  return path + ".bad" + (age == 0 ? std::string() : "." + std::to_string(age));
}

bool StoredFile::KeepDamagedAside(std::string* error) {
  if (!damaged_) return true;
  int source = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) {
    // Gone since it was read: nothing is left to lose.
    if (errno == ENOENT) {
      damaged_ = false;
      return true;
    }
    return Fail(error, "cannot open " + path_ + ": " + std::strerror(errno));
  }
  ClosedAtEnd closer{source};
  struct stat status {};
  if (::fstat(source, &status) != 0) return Fail(error, "cannot examine " + path_ + ": " + std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return Fail(error, path_ + " is not a regular file");

  std::optional<PendingFile> copy = PendingFile::Create(DamagedCopyPath(path_, 0), error);
  if (!copy) return false;
  // A private file gives a private copy.
  if (!copy->SetMode(status.st_mode & 0777, error) || !copy->CopyFrom(source, error)) return false;
  if (!MakeRoomForNewestCopy(error) || !copy->Commit(error)) return false;
  damaged_ = false;
  return true;
}

bool StoredFile::MakeRoomForNewestCopy(std::string* error) const {
  int firstFree = kDamagedCopies - 1;  // all taken: the oldest is renamed over
  for (int age = 0; age < kDamagedCopies; ++age) {
    std::string copy = DamagedCopyPath(path_, age);
    struct stat status {};
    if (::lstat(copy.c_str(), &status) != 0) {
      if (errno != ENOENT) return Fail(error, "cannot examine " + copy + ": " + std::strerror(errno));
      firstFree = age;
      break;
    }
    if (S_ISDIR(status.st_mode)) return Fail(error, copy + " is a folder, not a copy of ours");
  }
  for (int age = firstFree; age > 0; --age) {
    std::string from = DamagedCopyPath(path_, age - 1), to = DamagedCopyPath(path_, age);
    if (::rename(from.c_str(), to.c_str()) != 0)
      return Fail(error, "cannot move " + from + " to " + to + ": " + std::strerror(errno));
  }
  return true;
}

bool StoredFile::Replace(const std::string& bytes, std::string* error) {
  std::string why;
  if (!KeepDamagedAside(&why)) return Fail(error, "cannot keep a copy of the damaged file: " + why);
  return WriteFileAtomically(path_, bytes, error);
}

}  // namespace lapswap
