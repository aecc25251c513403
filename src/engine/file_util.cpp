/*
 * Replaces files through a temporary one and reads whole files up to a size limit, reporting
 * failures as values with a message rather than by exception.
 */
#include "engine/file_util.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/pending_file.h"

namespace lapswap {

Result<void> WriteFileAtomically(const std::string& path, const std::string& bytes) {
  Result<PendingFile> file = PendingFile::Create(path);
  if (!file) return Error{file.ErrorMessage()};
  // A file the player made private stays private; a new one gets the mode
  // that the player's umask gives it.
  struct stat existing {};
  // The mask drops the file type and keeps the permission bits: 0100600 becomes 0600. The mode is
  // set before the bytes are written, so private contents do not go into a file with looser
  // permissions.
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
    if (Result<void> mode = file->SetMode(existing.st_mode & 07777); !mode) return mode;
  if (Result<void> written = file->Write(bytes); !written) return written;
  return file->Commit();
}

Result<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Error{path + ": not a regular file"};
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return Error{path + ": cannot size the file: " + ec.message()};
  // Checked before reading, so an oversized file is never loaded; one of exactly maxBytes passes.
  if (size > maxBytes) return Error{path + ": larger than " + std::to_string(maxBytes) + " bytes"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path + ": cannot open the file"};
  std::ostringstream ss;
  // An empty file sets the stream's fail bit here, yet str() still returns an empty string, which
  // counts as success.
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
  // create_directories returns false for a directory that already exists, so this check decides
  // the result.
  return std::filesystem::is_directory(path, ec);
}

}  // namespace lapswap
