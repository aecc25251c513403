// The "save" command of the game's command line, for testers and support:
//   save show FILE   prints, as one JSON object, what the game would hold
//                    after loading FILE; never writes anything.
//   save new FILE [options]   builds a record from defaults with the given
//                    changes and writes it as the game saves.
// Exit 0 on success, 1 when the file cannot be written, 2 for bad arguments.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save_file.h"

namespace lapswap {

/// `args` are the arguments after "save".
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The JSON object `save show` prints for a load result.
nlohmann::json LoadResultToJson(const LoadResult& result);

}  // namespace lapswap
