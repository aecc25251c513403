// Whole-file reading and writing of the save graph rooted at a GamePrefs.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_prefs.h"
#include "engine/result.h"

namespace lapswap {

class EasySerializer {
 public:
  /// The library every record class is written under. Readers ignore it.
  static constexpr std::string_view kLibraryName = "LapSwap, Version=3.0.0.0, Culture=neutral, PublicKeyToken=null";
  /// No save file comes near this; a larger file is not read into memory.
  static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

  /// The whole stream for the graph rooted at `serializableObject`.
  static std::vector<std::uint8_t> SerializeObject(GamePrefs& serializableObject);

  /// Reads one whole stream: every class it names must bind through
  /// VersionDeserializationBinder and the root must be a GamePrefs.
  static Result<std::unique_ptr<GamePrefs>> DeserializeObject(std::span<const std::uint8_t> bytes);
  /// An empty pointer when no file exists at `filePath` (also when it
  /// vanishes before it is opened); an error for any other failure.
  static Result<std::unique_ptr<GamePrefs>> DeserializeObjectFromFile(const std::string& filePath);
};

}  // namespace lapswap
