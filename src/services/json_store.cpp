#include "services/json_store.h"

#include <filesystem>

#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/pending_file.h"

namespace lapswap {
namespace {
constexpr size_t kMaxBytes = 4u << 20;
}  // namespace

void JsonStore::Read(const std::function<bool(const nlohmann::json&)>& accept) {
  if (!FileExists(file_.path())) return;
  auto text = ReadWholeFile(file_.path(), kMaxBytes);
  nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_discarded() && accept(j)) return;
  file_.MarkDamaged();
  std::string error;
  if (file_.KeepDamagedAside(&error)) {
    Log(label_ + ": " + file_.path() + " is damaged; starting empty (copy kept as " +
        StoredFile::DamagedCopyPath(file_.path(), 0) + ")");
    return;
  }
  // Without a copy the damaged file is the only trace of what it held: keep it.
  Log(label_ + ": " + file_.path() + " is damaged and cannot be copied aside (" + error +
      "); starting empty, and the file is not overwritten");
}

void JsonStore::Write(const nlohmann::json& j) {
  EnsureDirectory(std::filesystem::path(file_.path()).parent_path().string());
  std::string error;
  if (!file_.KeepDamagedAside(&error)) {
    Log(label_ + ": cannot save " + file_.path() + ": a copy of the damaged file cannot be kept: " + error);
    return;
  }
  std::optional<PendingFile> pending = PendingFile::Create(file_.path(), &error);
  bool ok = pending && pending->SetMode(static_cast<mode_t>(mode_), &error) && pending->Write(j.dump(2) + "\n", &error) &&
            pending->Commit(&error);
  if (!ok) Log(label_ + ": cannot save " + file_.path() + ": " + error);
}

}  // namespace lapswap
