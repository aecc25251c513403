// Where the game's data files (tracks, links, service identifiers) live: the
// folder named by $LAPSWAP_ASSETS, else share/lapswap/assets beside an
// installed binary, else the source tree's assets/ folder of this build.
#pragma once

#include <string>

namespace lapswap {

/// The assets folder (no trailing slash).
const std::string& AssetDir();
/// AssetDir() + "/" + relative.
std::string AssetPath(const std::string& relative);

}  // namespace lapswap
