// Reads the leaderboard and achievement identifiers and the services' shown
// names from their settings file (assets/services.json) into GameConsts; keys
// left out keep their defaults.
#pragma once

#include <string>

#include "engine/result.h"

namespace lapswap {

/// Fails with a message naming the file and the key on a bad file or value;
/// the identifiers then keep their defaults.
Result<void> LoadServiceIds(const std::string& path);
/// The same for the text of such a file; `file` names it in the message.
Result<void> ApplyServiceIds(const std::string& text, const std::string& file);

}  // namespace lapswap
