// Member names of the three records in the save file. They are the file's
// field names, matched exactly; they never change, or old files stop reading.
#pragma once

#include <string_view>

namespace lapswap::save_members {

// GamePrefs
inline constexpr std::string_view kGamePrefsVersion = "bxllk1";
inline constexpr std::string_view kSettings = "sxtxnw1";
inline constexpr std::string_view kPlayer = "sxtxww2";
inline constexpr std::string_view kLastSelectedTrack = "bxgfz1";

// SettingsPrefs
inline constexpr std::string_view kSettingsVersion = "sktqa_";
inline constexpr std::string_view kAudioOn = "avskge";
inline constexpr std::string_view kMusicOn = "avghge";
inline constexpr std::string_view kSoundsOn = "aswwee";
inline constexpr std::string_view kAutoSignIn = "a1si8e";
inline constexpr std::string_view kDontAskRate = "adai8f";

// PlayerData
inline constexpr std::string_view kPlayerDataVersion = "jklsktqa";
inline constexpr std::string_view kCheck1 = "sdgwel";
inline constexpr std::string_view kDontRateAgain = "qxwf8jg";
inline constexpr std::string_view kScore = "cdyu3ji";
inline constexpr std::string_view kCheck2 = "cdgwea";
inline constexpr std::string_view kTrackEntryCount = "cqgyyl";
/// Followed by the entry index in decimal: "cqgyx0" ... "cqgyx3".
inline constexpr std::string_view kTrackEntryPrefix = "cqgyx";
inline constexpr std::string_view kTrackChecksum = "cwgyygf";

}  // namespace lapswap::save_members
