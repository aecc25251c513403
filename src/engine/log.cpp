#include "engine/log.h"

namespace lapswap {
namespace {
std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
// Older lines are dropped so a long soak run does not grow without bound.
constexpr size_t kMaxLines = 10000;
}  // namespace

void Log(const std::string& line) {
  auto& lines = Lines();
  if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
  lines.push_back(line);
  if (Sink()) Sink()(line);
}

const std::vector<std::string>& LogLines() { return Lines(); }
void ClearLog() { Lines().clear(); }
void SetLogSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

}  // namespace lapswap
