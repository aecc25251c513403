// Feeds arbitrary text to the services profile reader: it may not throw, and
// what it reads must come back unchanged and without a problem from the text
// it writes for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/services_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  lapswap::ServicesStore::Reading read = lapswap::ServicesStore::Parse(text);
  lapswap::ServicesStore::Reading again = lapswap::ServicesStore::Parse(read.store.Text());
  if (!again.problem.empty() || again.store.leaderboards != read.store.leaderboards ||
      again.store.achievements != read.store.achievements) {
    std::abort();
  }
  return 0;
}
