/*
 * Replaces the built-in service identifiers and shown names with those from a JSON settings text.
 * A table ties each accepted group and key to the global string it sets. Values are checked and
 * collected first, then assigned together. Groups and keys outside the table are ignored.
 */
#include "services/service_ids.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/file_util.h"

namespace lapswap {

Result<void> LoadServiceIds(const std::string& path) {
  Result<std::string> text = ReadWholeFile(path, 1u << 20);
  if (!text) return Error{path + ": cannot be read"};
  return ApplyServiceIds(*text, path);
}

Result<void> ApplyServiceIds(const std::string& text, const std::string& file) {
  auto fail = [&](const std::string& why) { return Error{file + ": " + why}; };
  // With exceptions turned off, malformed text gives a discarded value, which is not an object
  // either, so broken JSON and a top-level array end in the same message.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return fail("is not a JSON object");
  using namespace GameConsts;
  const std::map<std::string, std::map<std::string, std::string*>> groups = {
      {"leaderboards",
       {{"total", &LeaderBoards::LeaderBoardId},
        {"track1", &LeaderBoards::LEAD_TRACK_1},
        {"track2", &LeaderBoards::LEAD_TRACK_2},
        {"track3", &LeaderBoards::LEAD_TRACK_3},
        {"track4", &LeaderBoards::LEAD_TRACK_4}}},
      {"achievements",
       {{"total10", &Achievements::achievement_10_laps},
        {"total20", &Achievements::achievement_20_laps},
        {"total30", &Achievements::achievement_30_laps},
        {"total40", &Achievements::achievement_40_laps},
        {"total50", &Achievements::achievement_50_laps},
        {"track1Master", &Achievements::ACH_TRACK_1_MASTER},
        {"track2Master", &Achievements::ACH_TRACK_2_MASTER},
        {"track3Master", &Achievements::ACH_TRACK_3_MASTER},
        {"track4Master", &Achievements::ACH_TRACK_4_MASTER},
        {"track1Ninja", &Achievements::ACH_TRACK_1_NINJA},
        {"track2Ninja", &Achievements::ACH_TRACK_2_NINJA},
        {"track3Ninja", &Achievements::ACH_TRACK_3_NINJA},
        {"track4Ninja", &Achievements::ACH_TRACK_4_NINJA}}},
      {"names", {{"local", &Services::LocalName}, {"online", &Services::OnlineName}}}};
  // Validate everything first so a bad file changes nothing.
  std::map<std::string*, std::string> values;
  // Goes through the table in its sorted order, not the file's, so with several bad values the one
  // reported is the first by group and key: "achievements" before "leaderboards".
  for (const auto& [group, keys] : groups) {
    if (!j.contains(group)) continue;
    if (!j[group].is_object()) return fail("\"" + group + "\" must be an object");
    for (const auto& [key, target] : keys) {
      // A missing key leaves its string as it is now, which after an earlier successful call may
      // no longer be the default.
      if (!j[group].contains(key)) continue;
      const auto& v = j[group][key];
      if (!v.is_string() || v.get<std::string>().empty())
        return fail("\"" + group + "." + key + "\" must be a non-empty string");
      values[target] = v.get<std::string>();
    }
  }
  // Reached once every present value has passed. With a good "track1" and an empty "track2", the
  // function has already returned and track1 keeps its old identifier.
  for (auto& [target, value] : values) *target = value;
  return {};
}

}  // namespace lapswap
