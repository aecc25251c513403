// Replacing a file so that it is either wholly the old or wholly the new one:
// the bytes go to a temporary file in the same folder, which is flushed,
// synced and then renamed over the target.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lapswap {

/// False with the reason in `error` when any step fails; the target is then
/// untouched and the temporary file removed.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace lapswap
