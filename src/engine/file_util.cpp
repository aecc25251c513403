#include "engine/file_util.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/pending_file.h"

namespace lapswap {

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  std::optional<PendingFile> file = PendingFile::Create(path, error);
  if (!file) return false;
  // A file the player made private stays private; a new one gets the mode
  // that the player's umask gives it.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      !file->SetMode(existing.st_mode & 07777, error))
    return false;
  return file->Write(bytes, error) && file->Commit(error);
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
