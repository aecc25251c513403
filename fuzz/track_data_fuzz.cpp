// Feeds arbitrary text to the track reader: it may not throw, and gives
// either track data with its path built or a message naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "race/track_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  lapswap::Result<lapswap::TrackData> result = lapswap::ParseTrackData(text, "track.json");
  if (result ? !result->path : result.ErrorMessage().rfind("track.json", 0) != 0) std::abort();
  return 0;
}
