// Feeds arbitrary text to the links reader: it may not throw, and every
// address it keeps is one the game may open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app.h"
#include "ui/links.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  lapswap::Result<lapswap::Links> parsed = lapswap::Links::Parse(text);
  if (!parsed) return 0;
  const lapswap::Links& links = *parsed;
  for (const std::string* address :
       {&links.MoreGames, &links.RateGame, &links.Facebook, &links.Twitter, &links.MusicProvider, &links.MusicLoop,
        &links.MusicLicence, &links.TermsOfService, &links.PrivacyPolicy}) {
    if (!address->empty() && !lapswap::App::IsOpenableUrl(*address)) std::abort();
  }
  return 0;
}
