// A new file written beside the file it is to become, then renamed over it in
// one step: the way every file of the player's is replaced, so that a failed
// or interrupted write leaves the old file whole. Its temporary name is
// FINAL + ".tmp." + six letters or digits; leftovers of a killed process are
// recognised by that name and removed at the next start.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lapswap {

class PendingFile {
 public:
  /// Creates a temporary file of our own beside `finalPath` (exclusive
  /// create: nothing already at the name, a link included, is ever opened).
  /// Its mode is what the umask gives a new file (0666 & ~umask).
  static std::optional<PendingFile> Create(const std::string& finalPath, std::string* error);

  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&&) = delete;
  PendingFile(const PendingFile&) = delete;
  /// Removes the temporary file unless it was committed.
  ~PendingFile();

  bool Write(std::string_view bytes, std::string* error);
  /// Appends everything readable from the open descriptor `source`.
  bool CopyFrom(int source, std::string* error);
  bool SetMode(mode_t mode, std::string* error);
  /// Syncs the data, closes the file and renames it over the final path (a
  /// link at the final path is replaced, never followed), then syncs the
  /// folder. On failure the temporary file is removed.
  bool Commit(std::string* error);

 private:
  PendingFile(int fd, std::string finalPath, std::string temporaryPath);
  bool Fail(const std::string& step, std::string* error);

  int fd_ = -1;
  std::string finalPath_;
  std::string temporaryPath_;
};

/// Removes, from the folder `dir` only (not below it), the regular files left
/// by interrupted writes of the files named in `bases`: their temporary names,
/// those of their damaged copies (BASE + ".bad"), and "BASE.bad.tmp", the
/// fixed name older versions used for that copy. Links and folders are left
/// alone. Returns how many were removed.
int RemoveLeftoverFiles(const std::string& dir, const std::vector<std::string>& bases);

/// Called with the final path after every successful Commit; a platform
/// whose files live in memory until copied out (a browser page's storage)
/// copies them there. Empty by default.
void SetFileWrittenHook(std::function<void(const std::string& path)> hook);

}  // namespace lapswap
