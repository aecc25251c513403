// The leaderboard and achievement identifiers and the services' shown names,
// and how they are read from their settings file (assets/services.json); keys
// left out keep their defaults.
#pragma once

#include <string>

#include "engine/result.h"

namespace lapswap {

namespace GameConsts {

// Identifiers issued by the online service; settings (assets/services.json)
// may replace these readable defaults at start-up.
namespace LeaderBoards {
inline std::string LeaderBoardId = "lapswap.total";
inline std::string LEAD_TRACK_1 = "lapswap.track1";
inline std::string LEAD_TRACK_2 = "lapswap.track2";
inline std::string LEAD_TRACK_3 = "lapswap.track3";
inline std::string LEAD_TRACK_4 = "lapswap.track4";
}  // namespace LeaderBoards

namespace Achievements {
inline std::string achievement_10_laps = "lapswap.total10";
inline std::string achievement_20_laps = "lapswap.total20";
inline std::string achievement_30_laps = "lapswap.total30";
inline std::string achievement_40_laps = "lapswap.total40";
inline std::string achievement_50_laps = "lapswap.total50";
inline std::string ACH_TRACK_1_MASTER = "lapswap.track1.master";
inline std::string ACH_TRACK_2_MASTER = "lapswap.track2.master";
inline std::string ACH_TRACK_3_MASTER = "lapswap.track3.master";
inline std::string ACH_TRACK_4_MASTER = "lapswap.track4.master";
inline std::string ACH_TRACK_1_NINJA = "lapswap.track1.ninja";
inline std::string ACH_TRACK_2_NINJA = "lapswap.track2.ninja";
inline std::string ACH_TRACK_3_NINJA = "lapswap.track3.ninja";
inline std::string ACH_TRACK_4_NINJA = "lapswap.track4.ninja";
}  // namespace Achievements

// The names the game shows for its services (assets/services.json "names").
namespace Services {
inline std::string LocalName = "LapSwap Profile";
inline std::string OnlineName = "LapSwap Online";
}  // namespace Services

}  // namespace GameConsts

/// Fails with a message naming the file and the key on a bad file or value;
/// the identifiers then keep their defaults.
Result<void> LoadServiceIds(const std::string& path);
/// The same for the text of such a file; `file` names it in the message.
Result<void> ApplyServiceIds(const std::string& text, const std::string& file);

}  // namespace lapswap
