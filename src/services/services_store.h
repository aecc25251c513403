// The text of the local services profile (services.json):
//   {"version": 1,
//    "leaderboards": {"ID": best score (a whole number within 64 bits), ...},
//    "achievements": {"ID": "time of unlocking (UTC, ISO 8601)", ...}}
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace lapswap {

struct ServicesStore {
  static constexpr int kVersion = 1;

  std::map<std::string, int64_t> leaderboards;
  std::map<std::string, std::string> achievements;

  /// What the text of a profile gives, and what is wrong with it (empty when
  /// nothing is). A text that is not a version 1 profile with both groups
  /// gives an empty profile; an entry of another type, or a score that is
  /// not a whole number within 64 bits, is left out and the rest kept.
  struct Reading;
  static Reading Parse(const std::string& text);
  /// The text of this profile, as Parse reads it.
  std::string Text() const;
};

struct ServicesStore::Reading {
  ServicesStore store;
  std::string problem;
};

}  // namespace lapswap
