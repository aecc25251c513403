#include "data/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace lapswap {
namespace {

std::string Reason(const std::string& step) { return step + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::string& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = Reason("write");
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is only durable once the folder's entry is on disk too; a
// folder that cannot be synced (some file systems) does not fail the save.
void SyncFolder(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  std::string pattern = path + ".tmp.XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = Reason("create temporary file");
    return false;
  }
  // mkstemp makes the file private to its owner; a save file is an ordinary
  // user file like the one it replaces.
  bool ok = true;
  if (::fchmod(fd, 0644) != 0) {
    error = Reason("set file mode");
    ok = false;
  }
  ok = ok && WriteAll(fd, bytes, error);
  if (ok && ::fsync(fd) != 0) {
    error = Reason("sync");
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = Reason("close");
    ok = false;
  }
  if (ok && std::rename(name.data(), path.c_str()) != 0) {
    error = Reason("rename");
    ok = false;
  }
  if (!ok) {
    ::unlink(name.data());
    return false;
  }
  SyncFolder(path);
  return true;
}

}  // namespace lapswap
