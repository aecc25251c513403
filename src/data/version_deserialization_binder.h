// Decides which of the game's records a class named in a stream stands for.
// The library name is ignored, so files written by any build of the game bind
// whatever library name or version they record.
#pragma once

#include <optional>
#include <string_view>

namespace lapswap {

enum class RecordClass { GamePrefs, SettingsPrefs, PlayerData };

class VersionDeserializationBinder {
 public:
  /// No answer when either name is empty or the game has no such class.
  static std::optional<RecordClass> ResolveClass(std::string_view libraryName, std::string_view className);
};

}  // namespace lapswap
