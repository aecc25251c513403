// A services file of the player's (the local profile, the online outbox):
// read whole, type-checked by its reader, and when damaged kept aside as
// PATH.bad before the player starts afresh; when that copy cannot be made the
// damaged file is the only trace left, so nothing is written over it.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace lapswap {

class JsonStore {
 public:
  /// `label` names the file's owner in log lines ("services", "online");
  /// `mode` is the written file's (0600 for secrets).
  JsonStore(std::string path, std::string label, unsigned mode = 0644)
      : path_(std::move(path)), label_(std::move(label)), mode_(mode) {}

  /// Reads the file and hands it to `accept`, which takes what it needs and
  /// returns false for a file of the wrong shape. A missing file is read as
  /// nothing (accept is not called); a damaged one is kept aside and logged.
  void Read(const std::function<bool(const nlohmann::json&)>& accept);
  /// Writes `j` atomically; never over a damaged file that could not be kept aside.
  void Write(const nlohmann::json& j) const;
  const std::string& path() const { return path_; }
  /// A damaged file could not be copied aside: the store will not write.
  bool keepingDamaged() const { return keepDamaged_; }

 private:
  std::string path_;
  std::string label_;
  unsigned mode_;
  bool keepDamaged_ = false;
};

}  // namespace lapswap
