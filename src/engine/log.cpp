#include "engine/log.h"

#include <mutex>

namespace lapswap {
namespace {
/// The log's state. Never destroyed: the file writer's thread may log while
/// the process ends.
struct LogState {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::function<void(const std::string&)> sink;
};
LogState& State() {
  static auto* state = new LogState;
  return *state;
}
// Older lines are dropped so a long soak run does not grow without bound.
constexpr size_t kMaxLines = 10000;
}  // namespace

void Log(const std::string& line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
  s.lines.push_back(line);
  if (s.sink) s.sink(line);
}

std::vector<std::string> LogLines() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.lines;
}

void ClearLog() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

void SetLogSink(std::function<void(const std::string&)> sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

}  // namespace lapswap
