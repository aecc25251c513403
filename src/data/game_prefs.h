// The root of everything the game stores: the settings record, the player
// record and the track selected last. Written and read as "GamePrefs".
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/nrbf/member_read_list.h"
#include "data/nrbf/member_write_list.h"
#include "data/player_data.h"
#include "data/settings_prefs.h"

namespace lapswap {

class GamePrefs : public nrbf::Serializable {
 public:
  static constexpr std::string_view kClassName = "GamePrefs";
  static constexpr std::int32_t gamePrefsVersion = 5;

  /// Track 1, no nested records, not valid until InitializeData() or a read.
  GamePrefs() = default;
  /// Reads the record by its version; the nested records read themselves.
  explicit GamePrefs(const nrbf::MemberReadList& list);

  /// Fresh settings (audio on) and a fresh player record; valid.
  void InitializeData();

  bool Valid() const { return _valid; }
  std::int32_t FileVersion() const { return _fileVersion; }

  std::string_view ClassName() const override { return kClassName; }
  void WriteMembers(nrbf::MemberWriteList& list) override;

  std::unique_ptr<SettingsPrefs> Settings;
  std::unique_ptr<PlayerData> Player;
  std::int32_t LastSelectedTrack = 1;

 private:
  bool ReadFrom(const nrbf::MemberReadList& list, std::int32_t& lastTrack);

  std::int32_t _fileVersion = 0;
  bool _valid = false;
};

}  // namespace lapswap
