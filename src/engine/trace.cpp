#include "engine/trace.h"

namespace lapswap {

Result<void> Trace::OpenFile(const std::string& path) {
  auto f = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*f) return Error{"cannot open " + path + " for writing"};
  file_ = std::move(f);
  return {};
}

void Trace::Emit(const std::string& event, nlohmann::json fields) {
  nlohmann::json line = nlohmann::json::object();
  line["frame"] = frame_ ? *frame_ : 0;
  line["event"] = event;
  if (fields.is_object())
    for (auto& [k, v] : fields.items()) line[k] = v;
  if (file_) *file_ << line.dump() << '\n';
  if (recent_.size() >= kKeep) recent_.pop_front();
  recent_.push_back(std::move(line));
}

}  // namespace lapswap
