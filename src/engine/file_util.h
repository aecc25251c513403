// File helpers shared by everything that stores data: atomic replacement and
// whole-file reads.
#pragma once

#include <optional>
#include <string>

namespace lapswap {

/// Writes `bytes` to a temporary file beside `path`, flushes and syncs it, then
/// renames it over `path`, so a failed write never destroys the old file.
/// The new file gets `mode` (0600 for a file only its owner may read).
/// On failure returns false and sets `error`.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error,
                         unsigned mode = 0644);

/// The whole file, or nullopt when it cannot be opened. Files above `maxBytes` are refused.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = 64u << 20);

bool FileExists(const std::string& path);
/// Creates the directory and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path);

}  // namespace lapswap
