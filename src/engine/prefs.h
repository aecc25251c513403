// Persistent key-value preferences ("TOS_Agreed", window size, ...), kept in a
// small JSON file of their own in the data directory: one object whose values
// are whole numbers within the range of an int.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/stored_file.h"

namespace lapswap {

class Prefs {
 public:
  /// What the text of a preferences file gives: the entries that are whole
  /// numbers within int range, and what is wrong with the rest (empty when
  /// nothing is). Text that is not a JSON object gives no entries.
  struct Reading {
    nlohmann::json values = nlohmann::json::object();
    std::string problem;
  };
  static Reading Parse(const std::string& text);

  /// Reads the file at `path`, once the writes handed to the file writer have
  /// ended. A missing file means no keys. A damaged one
  /// (unreadable, not an object, or with values of another kind) is logged in
  /// one line and kept aside (StoredFile); its good entries are read, the
  /// others are left out. When no copy can be kept, the file is never
  /// overwritten and the log line says so.
  void Open(const std::string& path);
  const std::string& path() const { return file_->path(); }

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetInt(const std::string& key, int value);
  /// The text of `key`, or `fallback` when it is missing or not text.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;

  /// Hands a snapshot of the preferences to the file writer
  /// (FileWriter::Shared()), which replaces the file atomically; a failure is
  /// logged. False only when the write ran in place and failed. Without a
  /// path (tests, no data directory) nothing is written and it returns true.
  bool Save();

 private:
  std::shared_ptr<StoredFile> file_ = std::make_shared<StoredFile>("");
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace lapswap
