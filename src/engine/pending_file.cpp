/*
 * Builds a file's new contents under a temporary name and moves them into place only when
 * complete. Create opens the file, Write, CopyFrom and SetMode fill it in, and Commit must come
 * last. The descriptor and the temporary name are the shared state: each is cleared once there is
 * nothing left to close or unlink, so Fail, Commit and the destructor never clean up twice.
 * RemoveLeftoverFiles finds strays by the same name pattern that Create uses.
 */
#include "engine/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace lapswap {
namespace {
// A static inside the function is built on first use, so the hook can be set during the start-up
// of other files too.
std::function<void(const std::string&)>& FileWrittenHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

constexpr std::string_view kTemporaryInfix = ".tmp.";
constexpr size_t kRandomLetters = 6;
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
/// Names already taken are skipped; this many in a row means something else is wrong.
constexpr int kCreateAttempts = 100;

std::string RandomLetters() {
  // One generator per thread needs no lock. The process id is mixed into the seed so that
  // processes differ even where random_device repeats itself.
  thread_local std::mt19937_64 generator{(static_cast<uint64_t>(std::random_device{}()) << 32) ^
                                         static_cast<uint64_t>(::getpid())};
  std::uniform_int_distribution<size_t> pick(0, kLetters.size() - 1);
  std::string letters(kRandomLetters, ' ');
  for (char& c : letters) c = kLetters[pick(generator)];
  return letters;
}

bool IsLetterOrDigit(char c) { return kLetters.find(c) != std::string_view::npos; }

/// True when `name` (a bare file name) is a temporary name that Create gives
/// for a final file named `base`.
bool IsTemporaryNameFor(std::string_view name, std::string_view base) {
  // The exact length comes first, so the substr calls below stay in range. For base "save" it is 4
  // + 5 + 6 = 15, as in "save.tmp.Ab3dE9".
  if (name.size() != base.size() + kTemporaryInfix.size() + kRandomLetters) return false;
  if (name.substr(0, base.size()) != base || name.substr(base.size(), kTemporaryInfix.size()) != kTemporaryInfix)
    return false;
  for (char c : name.substr(base.size() + kTemporaryInfix.size()))
    if (!IsLetterOrDigit(c)) return false;
  return true;
}

std::string Describe(const std::string& step, const std::string& path, int code) {
  return step + " for " + path + ": " + std::strerror(code);
}
}  // namespace

Result<PendingFile> PendingFile::Create(const std::string& finalPath) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    std::string name = finalPath + std::string(kTemporaryInfix) + RandomLetters();
    // O_EXCL with O_CREAT refuses any existing name, a dangling link too, so
    // the bytes never go anywhere but into a file of our own.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return PendingFile(fd, finalPath, std::move(name));
    // Only a taken name is worth another draw; a missing folder or a refused permission would fail
    // the same way each time.
    if (errno != EEXIST) break;
  }
  return Error{Describe("cannot create a temporary file", finalPath, errno)};
}

PendingFile::PendingFile(int fd, std::string finalPath, std::string temporaryPath)
    : fd_(fd), finalPath_(std::move(finalPath)), temporaryPath_(std::move(temporaryPath)) {}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : fd_(other.fd_), finalPath_(std::move(other.finalPath_)), temporaryPath_(std::move(other.temporaryPath_)) {
  // The moved-from object must give up both, or its destructor would close and delete the file the
  // new owner is writing.
  other.fd_ = -1;
  other.temporaryPath_.clear();
}

PendingFile::~PendingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
}

Error PendingFile::Fail(const std::string& step) {
  // Saved first, since close and unlink may overwrite errno; it is put back at the end for the
  // caller.
  int code = errno;
  Error error{Describe(step, finalPath_, code)};
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
  errno = code;
  return error;
}

Result<void> PendingFile::Write(std::string_view bytes) {
  if (fd_ < 0) return Fail("the temporary file is closed");
  size_t done = 0;
  // One write may take only part of the bytes: if 4 of 10 go through, the next call starts at
  // offset 4 with 6 left. A call interrupted by a signal is repeated.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("cannot write");
    done += static_cast<size_t>(n);
  }
  return {};
}

Result<void> PendingFile::CopyFrom(int source) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(source, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail("cannot read the file to copy");
    if (n == 0) return {};
    // Write has already cleaned up after its own failure, so its error is passed on as it is.
    if (Result<void> written = Write(std::string_view(buffer, static_cast<size_t>(n))); !written) return written;
  }
}

Result<void> PendingFile::SetMode(mode_t mode) {
  if (fd_ < 0) return Fail("the temporary file is closed");
  // Unlike the mode given to open, this one is not reduced by the umask.
  if (::fchmod(fd_, mode) != 0) return Fail("cannot set the file mode");
  return {};
}

Result<void> PendingFile::Commit() {
  if (fd_ < 0) return Fail("the temporary file is closed");
  // The data must reach the disk before the rename, or a power cut could leave the final name on
  // an incomplete file.
  if (::fsync(fd_) != 0) return Fail("cannot sync");
  int fd = fd_;
  // Cleared before close, so that Fail does not close the same number again; by then another
  // thread may have been given it.
  fd_ = -1;
  if (::close(fd) != 0) return Fail("cannot close");
  if (::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) return Fail("cannot rename");
  // The temporary name no longer exists, so the destructor must not try to unlink it.
  temporaryPath_.clear();
  // Sync the folder so the rename itself survives a power cut; a folder that
  // cannot be synced (some file systems) does not fail the write.
  std::string dir = std::filesystem::path(finalPath_).parent_path().string();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  if (FileWrittenHook()) FileWrittenHook()(finalPath_);
  return {};
}

void SetFileWrittenHook(std::function<void(const std::string& path)> hook) { FileWrittenHook() = std::move(hook); }

int RemoveLeftoverFiles(const std::string& dir, const std::vector<std::string>& bases) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  // The error_code forms do not throw: a folder that cannot be opened gives 0, and an error midway
  // ends the loop with the count so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    bool ours = false;
    for (const std::string& base : bases)
      ours = ours || IsTemporaryNameFor(name, base) || IsTemporaryNameFor(name, base + ".bad") ||
             name == base + ".bad.tmp";
    // symlink_status: a link of that name is not a file we wrote.
    std::error_code statusError;
    if (!ours || !fs::is_regular_file(it->symlink_status(statusError))) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace lapswap
