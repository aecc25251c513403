/*
 * Picks the data directory and filters links before they reach the platform. OpenUrl records an
 * accepted address first, then notifies onOpenUrl, then calls urlOpener.
 */
#include "engine/app.h"

#include <cstdlib>

#include "engine/log.h"

namespace lapswap {

std::string App::ResolveDataDir(const std::string& flag) {
  if (!flag.empty()) return flag;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A variable set to an empty string counts as unset.
  if (xdg && *xdg) return std::string(xdg) + "/lapswap";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/lapswap";
  return ".";
}

bool App::IsOpenableUrl(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  if (!(starts("http://") || starts("https://") || starts("market://"))) return false;
  // Control characters and spaces never belong in an address we hand out.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool App::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log("link refused: " + url.substr(0, 200));
    return false;
  }
  openedUrls_.push_back(url);
  if (onOpenUrl) onOpenUrl(url);
  if (urlOpener) urlOpener(url);
  return true;
}

}  // namespace lapswap
