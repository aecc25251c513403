/*
 * Reads and writes the switches as named members, led by a version number that decides which
 * members a read expects. Reading accepts older versions, while writing stamps the current one.
 */
#include "data/settings_prefs.h"

#include <utility>

#include "data/save_member_names.h"

namespace lapswap {

SettingsPrefs::SettingsPrefs(bool audio)
    : _valid(true), _audioOn(audio), _musicOn(audio), _soundsOn(audio), _autoSignIn(true), _DontAskRate(false) {}

SettingsPrefs::SettingsPrefs(const nrbf::MemberReadList& list) {
  // ReadFrom can fail after it has set _valid, so the failure is settled here.
  if (!ReadFrom(list)) _valid = false;
}

bool SettingsPrefs::ReadFrom(const nrbf::MemberReadList& list) {
  using namespace save_members;
  auto version = list.GetInt32(kSettingsVersion);
  if (!version) return false;
  _fileVersion = *version;
  // Each switch is taken as soon as it is read, so a later failure keeps it.
  for (auto [name, field] : {std::pair{kAudioOn, &_audioOn}, std::pair{kMusicOn, &_musicOn},
                             std::pair{kSoundsOn, &_soundsOn}, std::pair{kAutoSignIn, &_autoSignIn}}) {
    auto value = list.GetBoolean(name);
    if (!value) return false;
    *field = *value;
  }
  _valid = true;
  // Version 1 records lack this member; asking for it would make them invalid.
  if (_fileVersion >= 2) {
    auto dontAskRate = list.GetBoolean(kDontAskRate);
    if (!dontAskRate) return false;
    _DontAskRate = *dontAskRate;
  } else {
    _DontAskRate = false;
  }
  return true;
}

void SettingsPrefs::WriteMembers(nrbf::MemberWriteList& list) {
  using namespace save_members;
  // Writes the current version, not _fileVersion, because the member added in version 2 always
  // follows.
  list.AddInt32(kSettingsVersion, settingsVersion);
  list.AddBoolean(kAudioOn, _audioOn);
  list.AddBoolean(kMusicOn, _musicOn);
  list.AddBoolean(kSoundsOn, _soundsOn);
  list.AddBoolean(kAutoSignIn, _autoSignIn);
  list.AddBoolean(kDontAskRate, _DontAskRate);
}

}  // namespace lapswap
