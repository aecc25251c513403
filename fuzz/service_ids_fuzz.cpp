// Feeds arbitrary text to the reader of the service identifiers: it may not
// throw, and a text it refuses changes no identifier.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/service_ids.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lapswap::GameConsts;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string before = LeaderBoards::LEAD_TRACK_1 + Achievements::ACH_TRACK_4_NINJA;
  lapswap::Result<void> applied = lapswap::ApplyServiceIds(text, "services.json");
  const std::string after = LeaderBoards::LEAD_TRACK_1 + Achievements::ACH_TRACK_4_NINJA;
  if (!applied && (applied.ErrorMessage().rfind("services.json: ", 0) != 0 || after != before)) std::abort();
  return 0;
}
