#include "engine/file_util.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace lapswap {

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error, unsigned mode) {
  auto fail = [&](const std::string& step) {
    if (error) *error = step + " for " + path + ": " + std::strerror(errno);
    return false;
  };
  // A unique temporary name in the same folder, so the rename cannot cross
  // file systems and two writers never share a temporary file.
  std::string pattern = path + ".tmp.XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return fail("cannot create a temporary file");
  auto abandon = [&](const std::string& step) {
    int saved = errno;
    ::close(fd);
    ::unlink(name.data());
    errno = saved;
    return fail(step);
  };
  // mkstemp makes the file private; the mode given says who may read the new one.
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return abandon("cannot set the file mode");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return abandon("cannot write");
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return abandon("cannot sync");
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(name.data());
    errno = saved;
    return fail("cannot close");
  }
  if (::rename(name.data(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(name.data());
    errno = saved;
    return fail("cannot rename");
  }
  // Sync the folder so the rename itself survives a power cut; a folder that
  // cannot be synced (some file systems) does not fail the write.
  std::string dir = std::filesystem::path(path).parent_path().string();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool EnsureDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

}  // namespace lapswap
