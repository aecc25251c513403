// Feeds arbitrary text to the readers of the online services' files (the
// account file and the queues of tickets and results): they may not throw,
// and what they read must come back unchanged from the JSON they write for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/online_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return 0;
  if (auto accounts = lapswap::OnlineAccountsFromJson(j)) {
    auto again = lapswap::OnlineAccountsFromJson(lapswap::OnlineAccountsToJson(*accounts));
    if (!again || *again != *accounts) std::abort();
  }
  if (auto queues = lapswap::OnlineQueuesFromJson(j)) {
    auto again = lapswap::OnlineQueuesFromJson(lapswap::OnlineQueuesToJson(*queues));
    if (!again || *again != *queues) std::abort();
  }
  return 0;
}
