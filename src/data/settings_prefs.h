// The player's switches: audio, music, sounds, automatic sign-in and the flag
// not to ask for a rating. Written and read as the "SettingsPrefs" record.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/nrbf/member_read_list.h"
#include "data/nrbf/member_write_list.h"

namespace lapswap {

class SettingsPrefs : public nrbf::Serializable {
 public:
  static constexpr std::string_view kClassName = "SettingsPrefs";
  static constexpr std::int32_t settingsVersion = 2;

  /// Audio, music and sounds all `audio`; automatic sign-in on.
  explicit SettingsPrefs(bool audio);
  /// Reads the record by its version; a missing or mistyped member stops the
  /// read and leaves the record invalid with what was read so far.
  explicit SettingsPrefs(const nrbf::MemberReadList& list);

  bool AudioOn() const { return _audioOn; }
  bool MusicOn() const { return _musicOn; }
  bool SoundsOn() const { return _soundsOn; }
  bool AutoSignIn() const { return _autoSignIn; }
  bool DontAskRate() const { return _DontAskRate; }
  bool Valid() const { return _valid; }
  std::int32_t FileVersion() const { return _fileVersion; }

  void ToggleAudio() { _audioOn = !_audioOn; }
  void ToggleMusic() { _musicOn = !_musicOn; }
  void ToggleSounds() { _soundsOn = !_soundsOn; }
  void SetAudio(bool state) { _audioOn = state; }
  void SetAutoSignIn(bool b) { _autoSignIn = b; }
  void SetDontAskRate(bool v) { _DontAskRate = v; }

  std::string_view ClassName() const override { return kClassName; }
  void WriteMembers(nrbf::MemberWriteList& list) override;

 private:
  bool ReadFrom(const nrbf::MemberReadList& list);

  std::int32_t _fileVersion = 0;
  bool _valid = false;
  bool _audioOn = false;
  bool _musicOn = false;
  bool _soundsOn = false;
  bool _autoSignIn = false;
  bool _DontAskRate = false;
};

}  // namespace lapswap
