// A new file written beside the file it is to become, then renamed over it in
// one step: the way every file of the player's is replaced, so that a failed
// or interrupted write leaves the old file whole. Its temporary name is
// FINAL + ".tmp." + six letters or digits; leftovers of a killed process are
// recognised by that name and removed at the next start.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace lapswap {

class PendingFile {
 public:
  /// Creates a temporary file of our own beside `finalPath` (exclusive
  /// create: nothing already at the name, a link included, is ever opened).
  /// Its mode is what the umask gives a new file (0666 & ~umask).
  static Result<PendingFile> Create(const std::string& finalPath);

  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&&) = delete;
  PendingFile(const PendingFile&) = delete;
  /// Removes the temporary file unless it was committed.
  ~PendingFile();

  /// Appends `bytes`. On failure the temporary file is removed.
  Result<void> Write(std::string_view bytes);
  /// Appends everything readable from the open descriptor `source`.
  Result<void> CopyFrom(int source);
  /// Sets the permission bits of the file (0777 and the special bits).
  Result<void> SetMode(mode_t mode);
  /// Syncs the data, closes the file and renames it over the final path (a
  /// link at the final path is replaced, never followed), then syncs the
  /// folder. On failure the temporary file is removed.
  Result<void> Commit();

 private:
  PendingFile(int fd, std::string finalPath, std::string temporaryPath);
  /// Ends the file (removed, closed) and names the failed `step` and errno's reason.
  Error Fail(const std::string& step);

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
