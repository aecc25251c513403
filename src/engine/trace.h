// Event trace of a run: one JSON object per line with "frame" and "event".
// Tests read the recent events in memory; --trace writes them to a file.
#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace lapswap {

class Trace {
 public:
  /// Starts writing to `path`; false when it cannot be opened.
  bool OpenFile(const std::string& path);
  void SetFrameSource(const int64_t* frame) { frame_ = frame; }

  /// Records one event with its fields (an object), stamped with the frame.
  void Emit(const std::string& event, nlohmann::json fields = nlohmann::json::object());

  /// The most recent events (at most kKeep), oldest first.
  const std::deque<nlohmann::json>& recent() const { return recent_; }
  void ClearRecent() { recent_.clear(); }
  static constexpr size_t kKeep = 20000;

 private:
  const int64_t* frame_ = nullptr;
  std::unique_ptr<std::ofstream> file_;
  std::deque<nlohmann::json> recent_;
};

}  // namespace lapswap
