// A JSON file of the online services' in the data folder, read whole and
// type-checked by its reader. It is a StoredFile: a damaged one is kept
// aside (NAME.bad, ...) before anything replaces it, and never replaced when
// no copy can be made; every write is atomic and gets the file's mode.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/stored_file.h"

namespace lapswap {

class JsonStore {
 public:
  /// `label` names the file's owner in log lines; `mode` is the written
  /// file's (0600 for one only the player may read).
  JsonStore(std::string path, std::string label, unsigned mode = 0644)
      : file_(std::move(path)), label_(std::move(label)), mode_(mode) {}

  /// Reads the file and hands it to `accept`, which takes what it needs and
  /// returns false for a file of the wrong shape. A missing file is read as
  /// nothing (accept is not called); a damaged one is kept aside and logged.
  void Read(const std::function<bool(const nlohmann::json&)>& accept);
  /// Writes `j`; a damaged file is copied aside first, or left alone when it cannot be.
  void Write(const nlohmann::json& j);
  const std::string& path() const { return file_.path(); }

 private:
  StoredFile file_;
  std::string label_;
  unsigned mode_;
};

}  // namespace lapswap
