#include "services/json_store.h"

#include <filesystem>

#include "engine/file_util.h"
#include "engine/log.h"

namespace lapswap {
namespace {
constexpr size_t kMaxBytes = 4u << 20;
}  // namespace

void JsonStore::Read(const std::function<bool(const nlohmann::json&)>& accept) {
  keepDamaged_ = false;
  if (!FileExists(path_)) return;
  auto text = ReadWholeFile(path_, kMaxBytes);
  nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_discarded() && accept(j)) return;
  std::error_code ec;
  std::filesystem::copy_file(path_, path_ + ".bad", std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    // Without a copy the damaged file is the only trace of what it held: keep it.
    keepDamaged_ = true;
    Log(label_ + ": " + path_ + " is damaged and cannot be copied aside; starting empty, not saving it");
    return;
  }
  Log(label_ + ": " + path_ + " is damaged; starting empty (copy kept as .bad)");
}

void JsonStore::Write(const nlohmann::json& j) const {
  if (keepDamaged_) return;
  EnsureDirectory(std::filesystem::path(path_).parent_path().string());
  std::string error;
  if (!WriteFileAtomically(path_, j.dump(2) + "\n", &error, mode_)) Log(label_ + ": cannot save: " + error);
}

}  // namespace lapswap
