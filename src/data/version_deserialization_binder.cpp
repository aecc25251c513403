/*
 * Maps a stream's class name to a record by exact, case-sensitive comparison with each record's
 * kClassName.
 */
#include "data/version_deserialization_binder.h"

#include "data/game_prefs.h"

namespace lapswap {

std::optional<RecordClass> VersionDeserializationBinder::ResolveClass(std::string_view libraryName,
                                                                      std::string_view className) {
  // The library name must be present, though its text plays no part in the match.
  if (libraryName.empty() || className.empty()) return std::nullopt;
  if (className == GamePrefs::kClassName) return RecordClass::GamePrefs;
  if (className == SettingsPrefs::kClassName) return RecordClass::SettingsPrefs;
  if (className == PlayerData::kClassName) return RecordClass::PlayerData;
  return std::nullopt;
}

}  // namespace lapswap
