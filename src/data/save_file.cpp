/*
 * Turns the outcome of reading a save into a complete GamePrefs, and hands serialised snapshots
 * over for writing. Both ways of loading go through FromDeserialized, which picks between the
 * record read and fresh defaults and lets CompleteLoadedPrefs fill any gaps.
 */
#include "data/save_file.h"

#include "data/easy_serializer.h"
#include "engine/file_writer.h"
#include "engine/log.h"

namespace lapswap {
namespace {
constexpr const char* kFailurePrefix = "Save failed: ";

std::string Snapshot(GamePrefs& prefs) {
  std::vector<std::uint8_t> bytes = EasySerializer::SerializeObject(prefs);
  return std::string(bytes.begin(), bytes.end());
}

std::unique_ptr<GamePrefs> FreshPrefs() {
  auto prefs = std::make_unique<GamePrefs>();
  prefs->InitializeData();
  return prefs;
}

LoadResult FromDeserialized(Result<std::unique_ptr<GamePrefs>> read) {
  LoadResult result;
  if (!read.Ok()) {
    result.prefs = FreshPrefs();
    result.damaged = true;
    result.problem = read.ErrorMessage();
    return result;
  }
  // A read that succeeds without yielding a record gives defaults and does not count as damage.
  if (!read.Value()) {
    result.prefs = FreshPrefs();
    return result;
  }
  result.prefs = std::move(read.Value());
  result.source = LoadSource::File;
  // The source stays File here: what could be read is kept, and damaged only tells that a part was
  // supplied.
  if (CompleteLoadedPrefs(*result.prefs)) {
    result.damaged = true;
    result.problem = "record incomplete";
  }
  return result;
}

}  // namespace

bool CompleteLoadedPrefs(GamePrefs& prefs) {
  bool supplied = false;
  if (!prefs.Settings) {
    prefs.Settings = std::make_unique<SettingsPrefs>(true);
    supplied = true;
  }
  if (!prefs.Player) {
    prefs.Player = std::make_unique<PlayerData>();
    supplied = true;
  }
  if (!prefs.Player->HasTrackTable()) {
    prefs.Player->CompleteTrackTable();
    supplied = true;
  }
  // Corrected without setting supplied, so a last track of 7 becomes 1 and the file is not
  // reported as damaged.
  if (prefs.LastSelectedTrack < 1 || prefs.LastSelectedTrack > 4) prefs.LastSelectedTrack = 1;
  return supplied;
}

LoadResult LoadPrefsFromBytes(std::span<const std::uint8_t> bytes) {
  return FromDeserialized(EasySerializer::DeserializeObject(bytes));
}

LoadResult SaveFile::Load() {
  // SaveInBackground gives its work to this same writer, so the wait has to come before the read.
  FileWriter::Shared().Wait();
  LoadResult result = FromDeserialized(EasySerializer::DeserializeObjectFromFile(mFile->path()));
  if (result.damaged) mFile->MarkDamaged();
  return result;
}

bool SaveFile::Save(GamePrefs& prefs) {
  Result<void> replaced = mFile->Replace(Snapshot(prefs));
  if (!replaced) Log(kFailurePrefix + replaced.ErrorMessage());
  return replaced.Ok();
}

bool SaveFile::SaveInBackground(GamePrefs& prefs) {
  // Snapshot runs before the call, so the writer receives finished bytes and later changes to
  // prefs do not reach them.
  return FileWriter::Shared().Replace(mFile, Snapshot(prefs), kFailurePrefix);
}

}  // namespace lapswap
