/*
 * Reads and writes the root record of a save. The version is read first because it decides which
 * members are asked for: the player from version 4, the last track from version 5. Writing puts
 * out all four members under the current version, whatever version was read.
 */
#include "data/game_prefs.h"

#include "data/save_member_names.h"

namespace lapswap {

GamePrefs::GamePrefs(const nrbf::MemberReadList& list) {
  std::int32_t lastTrack = 1;
  if (ReadFrom(list, lastTrack)) {
    LastSelectedTrack = lastTrack;
  } else {
    // Takes back the true that ReadFrom sets once the settings are in, for when a later member
    // fails.
    _valid = false;
  }
}

void GamePrefs::InitializeData() {
  Settings = std::make_unique<SettingsPrefs>(true);
  Player = std::make_unique<PlayerData>();
  _valid = true;
}

// The track is only taken once every read has succeeded, so a record that
// stops part-way keeps track 1.
bool GamePrefs::ReadFrom(const nrbf::MemberReadList& list, std::int32_t& lastTrack) {
  using namespace save_members;
  auto version = list.GetInt32(kGamePrefsVersion);
  if (!version) return false;
  _fileVersion = *version;

  auto settings = list.GetObject<SettingsPrefs>(kSettings);
  if (!settings) return false;
  Settings = std::move(*settings);
  _valid = true;

  if (_fileVersion >= 4) {
    auto player = list.GetObject<PlayerData>(kPlayer);
    if (!player) return false;
    Player = std::move(*player);
  } else {
    // Older versions are not asked for a player and get a fresh one.
    Player = std::make_unique<PlayerData>();
  }

  if (_fileVersion >= 5) {
    auto track = list.GetInt32(kLastSelectedTrack);
    if (!track) return false;
    lastTrack = *track;
  }
  return true;
}

void GamePrefs::WriteMembers(nrbf::MemberWriteList& list) {
  using namespace save_members;
  list.AddInt32(kGamePrefsVersion, gamePrefsVersion);
  list.AddObject(kSettings, SettingsPrefs::kClassName, Settings.get());
  list.AddObject(kPlayer, PlayerData::kClassName, Player.get());
  list.AddInt32(kLastSelectedTrack, LastSelectedTrack);
}

}  // namespace lapswap
