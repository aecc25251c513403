// Persistent key-value preferences ("TOS_Agreed", window size, ...), kept in a
// small JSON file of their own in the data directory.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace lapswap {

class Prefs {
 public:
  /// Reads the file at `path`. A missing file means no keys; a damaged one is
  /// logged, kept aside as `path` + ".bad", and read as no keys.
  void Open(const std::string& path);
  const std::string& path() const { return path_; }

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetInt(const std::string& key, int value);
  /// The text of `key`, or `fallback` when it is missing or not text.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;

  /// Writes the file at once (atomically); false and a log line on failure.
  /// Without a path (tests, no data directory) nothing is written and it returns true.
  bool Save();

 private:
  std::string path_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace lapswap
