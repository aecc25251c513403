/*
 * Turns the profile's text into a store and back. Parse works in two stages: a fault in the frame
 * (syntax, version or either group) ends it at once with an empty store, while a bad entry is only
 * noted and skipped. Text writes the same three keys that Parse looks for.
 */
#include "services/services_store.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace lapswap {
namespace {
using nlohmann::json;

/// The score a stored value stands for, when it is a whole number within 64 bits.
std::optional<int64_t> Score(const json& v) {
  // Above INT64_MAX the parser keeps an unsigned number, beyond 64 bits a fraction.
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    // Tested while still unsigned: cast first, 9223372036854775808 would come out as a negative
    // score.
    if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  // From parsed text this is a number written with a minus sign; 5.0 counts as a fraction and is
  // refused.
  if (v.is_number_integer()) return v.get<int64_t>();
  return std::nullopt;
}

/// Notes the first damaged entry and counts the others.
class Problems {
 public:
  void Note(const std::string& what) {
    if (count_++ == 0) first_ = what;
  }
  std::string Text() const {
    // Three damaged entries end the text in "(and 2 more)"; with none, first_ is still empty,
    // which means no problem.
    if (count_ <= 1) return first_;
    return first_ + " (and " + std::to_string(count_ - 1) + " more)";
  }

 private:
  std::string first_;
  int count_ = 0;
};
}  // namespace

ServicesStore::Reading ServicesStore::Parse(const std::string& text) {
  Reading reading;
  Problems problems;
  // The false turns exceptions off, so broken text comes back as a discarded value.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    reading.problem = "not a JSON object";
    return reading;
  }
  auto group = [&](const char* name) -> const json* {
    auto it = j.find(name);
    return it != j.end() && it->is_object() ? &*it : nullptr;
  };
  auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || Score(*version) != kVersion) {
    reading.problem = "\"version\" is not " + std::to_string(kVersion);
    return reading;
  }
  const json* leaderboards = group("leaderboards");
  const json* achievements = group("achievements");
  if (!leaderboards || !achievements) {
    reading.problem = std::string("\"") + (leaderboards ? "achievements" : "leaderboards") + "\" is not an object";
    return reading;
  }
  for (auto& [id, v] : leaderboards->items()) {
    if (std::optional<int64_t> score = Score(v))
      reading.store.leaderboards[id] = *score;
    else
      problems.Note("leaderboard \"" + id + "\" is not a whole number within 64 bits");
  }
  for (auto& [id, v] : achievements->items()) {
    if (v.is_string())
      reading.store.achievements[id] = v.get<std::string>();
    else
      problems.Note("achievement \"" + id + "\" is not a text");
  }
  reading.problem = problems.Text();
  return reading;
}

std::string ServicesStore::Text() const {
  json j = {{"version", kVersion}, {"leaderboards", leaderboards}, {"achievements", achievements}};
  // Ids and times must be valid UTF-8, since dump throws on other bytes.
  return j.dump(2) + "\n";
}

}  // namespace lapswap
