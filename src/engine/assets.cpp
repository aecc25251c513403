/*
 * Finds the assets folder once and builds paths below it.
 */
#include "engine/assets.h"

#include <cstdlib>
#include <filesystem>

#ifndef LAPSWAP_ASSET_DIR
#define LAPSWAP_ASSET_DIR "assets"
#endif

namespace lapswap {
namespace {
std::string Resolve() {
  if (const char* env = std::getenv("LAPSWAP_ASSETS"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // A binary at /usr/bin/lapswap looks in /usr/share/lapswap/assets.
    auto installed = exe.parent_path().parent_path() / "share" / "lapswap" / "assets";
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
  }
  return LAPSWAP_ASSET_DIR;
}
}  // namespace

const std::string& AssetDir() {
  // Resolved on the first call and kept, so later changes to LAPSWAP_ASSETS have no effect.
  static const std::string dir = Resolve();
  return dir;
}

std::string AssetPath(const std::string& relative) { return AssetDir() + "/" + relative; }

}  // namespace lapswap
