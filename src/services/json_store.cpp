/*
 * Reads and writes one JSON file without losing a damaged one. Read lets the caller's check decide
 * whether the content is usable and marks the file damaged if not; Write replaces the file only
 * once any damaged content has been copied aside.
 */
#include "services/json_store.h"

#include <filesystem>

#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/pending_file.h"

namespace lapswap {
namespace {
constexpr size_t kMaxBytes = 4u << 20;

Result<void> WriteNewFile(const std::string& path, mode_t mode, const std::string& bytes) {
  Result<PendingFile> pending = PendingFile::Create(path);
  if (!pending) return Error{pending.ErrorMessage()};
  // The mode goes on before the bytes, so private content is not written under wider permissions.
  // After a failed step Commit is not reached.
  if (Result<void> set = pending->SetMode(mode); !set) return set;
  if (Result<void> written = pending->Write(bytes); !written) return written;
  return pending->Commit();
}
}  // namespace

void JsonStore::Read(const std::function<bool(const nlohmann::json&)>& accept) {
  if (!FileExists(file_.path())) return;
  Result<std::string> text = ReadWholeFile(file_.path(), kMaxBytes);
  // Parsing without exceptions gives a discarded value for bad JSON; a file that cannot be read
  // becomes null, which accept judges like any other value.
  nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_discarded() && accept(j)) return;
  file_.MarkDamaged();
  Result<void> kept = file_.KeepDamagedAside();
  if (kept) {
    Log(label_ + ": " + file_.path() + " is damaged; starting empty (copy kept as " +
        StoredFile::DamagedCopyPath(file_.path(), 0) + ")");
    return;
  }
  // Without a copy the damaged file is the only trace of what it held: keep it.
  Log(label_ + ": " + file_.path() + " is damaged and cannot be copied aside (" + kept.ErrorMessage() +
      "); starting empty, and the file is not overwritten");
}

void JsonStore::Write(const nlohmann::json& j) {
  EnsureDirectory(std::filesystem::path(file_.path()).parent_path().string());
  // Tried again at each save, since a copy that failed in Read may succeed now.
  if (Result<void> kept = file_.KeepDamagedAside(); !kept) {
    Log(label_ + ": cannot save " + file_.path() +
        ": a copy of the damaged file cannot be kept: " + kept.ErrorMessage());
    return;
  }
  Result<void> written = WriteNewFile(file_.path(), static_cast<mode_t>(mode_), j.dump(2) + "\n");
  if (!written) Log(label_ + ": cannot save " + file_.path() + ": " + written.ErrorMessage());
}

}  // namespace lapswap
