/*
 * Holds the preferences in memory as one JSON object, which Open fills and Save writes back. Open
 * passes the file's text through Parse, which keeps only values that fit an int, so a damaged file
 * still yields its good entries. Lookups and SetInt touch memory alone; a change reaches the file
 * only with the next Save.
 */
#include "engine/prefs.h"

#include <climits>
#include <filesystem>

#include "engine/file_util.h"
#include "engine/file_writer.h"
#include "engine/log.h"

namespace lapswap {
namespace {
constexpr size_t kMaxFileBytes = 1u << 20;

bool IsStoredInt(const nlohmann::json& v) {
  // Unsigned values are tested first because the library counts them as integers too:
  // 18446744073709551615 read as int64_t would become -1 and pass the range check below. A
  // fraction such as 1.5 fails both tests.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
  if (!v.is_number_integer()) return false;
  auto i = v.get<int64_t>();
  return i >= INT_MIN && i <= INT_MAX;
}
}  // namespace

Prefs::Reading Prefs::Parse(const std::string& text) {
  Reading reading;
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    reading.problem = "not a JSON object";
    return reading;
  }
  int bad = 0;
  for (auto& [key, value] : parsed.items()) {
    if (IsStoredInt(value)) {
      reading.values[key] = value;
      continue;
    }
    // Only the first bad entry is named; with three of them the text ends in "(and 2 more)".
    if (bad++ == 0) reading.problem = "\"" + key + "\" is not a whole number within the range of an int";
  }
  if (bad > 1) reading.problem += " (and " + std::to_string(bad - 1) + " more)";
  return reading;
}

void Prefs::Open(const std::string& path) {
  // A write from an earlier Save may still be pending; reading before it ends could give the old
  // contents.
  FileWriter::Shared().Wait();
  file_ = std::make_shared<StoredFile>(path);
  values_ = nlohmann::json::object();
  if (!FileExists(path)) return;
  Result<std::string> text = ReadWholeFile(path, kMaxFileBytes);
  Reading reading = text ? Parse(*text) : Reading{nlohmann::json::object(), "cannot be read"};
  values_ = std::move(reading.values);
  if (reading.problem.empty()) return;
  const std::string fallback = values_.empty() ? "starting with no preferences" : "the other entries are kept";
  file_->MarkDamaged();
  Result<void> kept = file_->KeepDamagedAside();
  if (kept)
    Log("prefs: " + path + " is damaged (" + reading.problem + "); " + fallback + " (copy kept as " +
        StoredFile::DamagedCopyPath(path, 0) + ")");
  else
    Log("prefs: " + path + " is damaged (" + reading.problem + ") and cannot be copied aside (" + kept.ErrorMessage() +
        "); " + fallback + ", and the file is not overwritten");
}

bool Prefs::HasKey(const std::string& key) const { return values_.contains(key); }

int Prefs::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && IsStoredInt(*it) ? it->get<int>() : fallback;
}
void Prefs::SetInt(const std::string& key, int value) { values_[key] = value; }
std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Prefs::Save() {
  if (path().empty()) return true;
  EnsureDirectory(std::filesystem::path(path()).parent_path().string());
  // The text is made here, so a later SetInt cannot change what this call writes.
  return FileWriter::Shared().Replace(file_, values_.dump(2) + "\n", "prefs: save failed: ");
}

}  // namespace lapswap
