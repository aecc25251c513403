// The save file as the game uses it: loading always yields a complete record,
// and saving never destroys the previous file. A file that exists but cannot
// be read as a complete record is completed with defaults, and a copy of it
// is kept beside it as "<name>.bad" (older copies as ".bad.1" and ".bad.2")
// before the first save replaces it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/game_prefs.h"
#include "engine/stored_file.h"

namespace lapswap {

enum class LoadSource {
  File,      ///< the root record came from the file (possibly completed)
  Defaults,  ///< no file, or a file of which nothing could be used
};

struct LoadResult {
  /// Always complete: settings, player record with four bests, track 1 to 4.
  std::unique_ptr<GamePrefs> prefs;
  LoadSource source = LoadSource::Defaults;
  /// The file existed but could not be read as a complete record.
  bool damaged = false;
  /// Why the file was damaged (empty otherwise); for diagnostics only.
  std::string problem;
};

/// Gives a read record whatever it lacks: missing settings or player records
/// and a missing per-track table take their defaults, and a last track
/// outside 1 to 4 becomes 1. True when a missing part had to be supplied.
bool CompleteLoadedPrefs(GamePrefs& prefs);

/// Loading from the bytes of a file that exists.
LoadResult LoadPrefsFromBytes(std::span<const std::uint8_t> bytes);

class SaveFile {
 public:
  explicit SaveFile(std::string path) : mFile(std::move(path)) {}

  /// Reads the file (writes nothing). A missing file gives fresh defaults.
  LoadResult Load();
  /// Writes `prefs` atomically. When the last Load() found the file damaged,
  /// the damaged file is first kept aside (StoredFile); if that copy fails,
  /// nothing is overwritten. Failures are logged and return false.
  bool Save(GamePrefs& prefs);

  const std::string& Path() const { return mFile.path(); }
  /// A damaged file is still on disk and will be kept aside at the next save.
  bool DamagedCopyPending() const { return mFile.damagedPending(); }

 private:
  StoredFile mFile;
};

}  // namespace lapswap
