// Feeds arbitrary text to the preferences reader: it may not throw, every
// value it keeps is a whole number within int range, and the text it would
// save reads back without a problem.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  lapswap::Prefs::Reading read = lapswap::Prefs::Parse(text);
  if (!read.values.is_object()) std::abort();
  for (const auto& value : read.values)
    if (!value.is_number_integer()) std::abort();
  lapswap::Prefs::Reading again = lapswap::Prefs::Parse(read.values.dump(2));
  if (!again.problem.empty() || again.values != read.values) std::abort();
  return 0;
}
