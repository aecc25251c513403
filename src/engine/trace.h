// Event trace of a run: one JSON object per line with "frame" and "event".
// Tests read the recent events in memory; --trace writes them to a file.
#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/result.h"

namespace lapswap {

class Trace {
 public:
  /// Starts writing to `path`; fails when it cannot be opened.
  Result<void> OpenFile(const std::string& path);
  void SetFrameSource(const int64_t* frame) { frame_ = frame; }

  /// Records one event with its fields (an object), stamped with the frame.
  void Emit(const std::string& event, nlohmann::json fields = nlohmann::json::object());

  /// The most recent events (at most kKeep), oldest first.
  const std::deque<nlohmann::json>& recent() const { return recent_; }
  void ClearRecent() { recent_.clear(); }
  static constexpr size_t kKeep = 20000;

  /// Events too many to record by default (one per frame) are emitted only
  /// once asked for; their emitters check Wants first.
  void Want(const std::string& event) { wanted_.insert(event); }
  bool Wants(const std::string& event) const { return wanted_.count(event) > 0; }

 private:
  const int64_t* frame_ = nullptr;
  std::unique_ptr<std::ofstream> file_;
  std::deque<nlohmann::json> recent_;
  std::set<std::string> wanted_;
};

}  // namespace lapswap
