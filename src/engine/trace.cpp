#include "engine/trace.h"

namespace lapswap {

Result<void> Trace::OpenFile(const std::string& path) {
  auto f = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*f) return Error{"cannot open " + path + " for writing"};
  file_ = std::move(f);
  return {};
}

void Trace::Emit(const std::string& event, nlohmann::json fields) {
  // The fields become the line, a field of either name standing over the
  // frame and the event: an object keeps its keys in order, so the line is
  // the same whichever goes in first.
  nlohmann::json line = fields.is_object() ? std::move(fields) : nlohmann::json::object();
  line.emplace("frame", frame_ ? *frame_ : 0);
  line.emplace("event", event);
  if (file_) *file_ << line.dump() << '\n';
  if (recent_.size() >= kKeep) recent_.pop_front();
  recent_.push_back(std::move(line));
}

}  // namespace lapswap
