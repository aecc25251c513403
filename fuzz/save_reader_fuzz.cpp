// Feeds arbitrary bytes to the stream reader and to the save-file loader:
// neither may crash, and the loader must always end with a complete record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/nrbf/stream_reader.h"
#include "data/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  static_cast<void>(lapswap::nrbf::ReadStream(bytes));
  lapswap::LoadResult result = lapswap::LoadPrefsFromBytes(bytes);
  const lapswap::GamePrefs& prefs = *result.prefs;
  if (!prefs.Settings || !prefs.Player || !prefs.Player->HasTrackTable() || prefs.LastSelectedTrack < 1 ||
      prefs.LastSelectedTrack > 4) {
    std::abort();
  }
  return 0;
}
