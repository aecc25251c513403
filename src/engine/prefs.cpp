#include "engine/prefs.h"

#include <filesystem>

#include "engine/file_util.h"
#include "engine/log.h"

namespace lapswap {

void Prefs::Open(const std::string& path) {
  path_ = path;
  values_ = nlohmann::json::object();
  if (!FileExists(path)) return;
  auto text = ReadWholeFile(path, 1u << 20);
  nlohmann::json parsed;
  if (text) parsed = nlohmann::json::parse(*text, nullptr, false);
  if (!text || parsed.is_discarded() || !parsed.is_object()) {
    Log("prefs: " + path + " is damaged; starting with no preferences (copy kept as .bad)");
    std::error_code ec;
    std::filesystem::copy_file(path, path + ".bad", std::filesystem::copy_options::overwrite_existing, ec);
    return;
  }
  values_ = std::move(parsed);
}

bool Prefs::HasKey(const std::string& key) const { return values_.contains(key); }

int Prefs::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
void Prefs::SetInt(const std::string& key, int value) { values_[key] = value; }
std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Prefs::Save() {
  if (path_.empty()) return true;
  std::string error;
  EnsureDirectory(std::filesystem::path(path_).parent_path().string());
  if (!WriteFileAtomically(path_, values_.dump(2) + "\n", &error)) {
    Log("prefs: save failed: " + error);
    return false;
  }
  return true;
}

}  // namespace lapswap
