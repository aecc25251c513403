// Reads the leaderboard and achievement identifiers and the services' shown
// names from their settings file (assets/services.json) into GameConsts; keys
// left out keep their defaults.
#pragma once

#include <string>

namespace lapswap {

/// False with a message naming the file and the key on a bad file or value;
/// the identifiers then keep their defaults.
bool LoadServiceIds(const std::string& path, std::string* error);
/// The same for the text of such a file; `file` names it in the message.
bool ApplyServiceIds(const std::string& text, const std::string& file, std::string* error);

}  // namespace lapswap
