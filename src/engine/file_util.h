// File helpers shared by everything that stores data: atomic replacement and
// whole-file reads.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lapswap {

/// Writes `bytes` to a temporary file beside `path`, flushes and syncs it, then
/// renames it over `path`, so a failed write never destroys the old file.
/// On failure returns false and sets `error`.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

/// Called with the path after every successful WriteFileAtomically; a
/// platform whose files live in memory until copied out (a browser page's
/// storage) copies them there. Empty by default.
void SetFileWrittenHook(std::function<void(const std::string& path)> hook);

/// The whole file, or nullopt when it cannot be opened. Files above `maxBytes` are refused.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = 64u << 20);

bool FileExists(const std::string& path);
/// Creates the directory and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path);

}  // namespace lapswap
