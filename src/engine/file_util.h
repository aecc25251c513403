// File helpers shared by everything that stores data: atomic replacement and
// whole-file reads.
#pragma once

#include <string>

#include "engine/result.h"

namespace lapswap {

/// Writes `bytes` to a new temporary file beside `path` (see PendingFile),
/// syncs it, then renames it over `path`, so a failed write never destroys
/// the old file. An existing file keeps its mode; a new one gets the umask's.
/// A failure names the step and the reason.
Result<void> WriteFileAtomically(const std::string& path, const std::string& bytes);

/// The whole file, or why it cannot be read (missing, not a regular file, above
/// `maxBytes`, unreadable).
Result<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = 64u << 20);

/// True when anything (a file, a folder, a link) is at `path`.
bool FileExists(const std::string& path);
/// Creates the directory and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path);

}  // namespace lapswap
