// File helpers shared by everything that stores data: atomic replacement and
// whole-file reads.
#pragma once

#include <optional>
#include <string>

namespace lapswap {

/// Writes `bytes` to a new temporary file beside `path` (see PendingFile),
/// syncs it, then renames it over `path`, so a failed write never destroys
/// the old file. An existing file keeps its mode; a new one gets the umask's.
/// On failure returns false and sets `error`.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

/// The whole file, or nullopt when it cannot be opened. Files above `maxBytes` are refused.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = 64u << 20);

bool FileExists(const std::string& path);
/// Creates the directory and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path);

}  // namespace lapswap
