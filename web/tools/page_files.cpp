// Writes the page's own files that come from the game's code: its icons
// (drawn like the window's) and the web-app manifest with the game's colours.
// Run at build time under node: page_files OUT_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/app_icon.h"
#include "content/palette.h"
#include "platform/sdl/window_icon.h"

namespace {

using namespace lapswap;

// Writes three icons, a web-app manifest and a style sheet of colours into one directory. CssHex
// turns palette colours into text for both the manifest and the style sheet, so the two agree. The
// icons go first, and each is listed in the manifest once its file is written; the first failure
// ends the program with code 1.
std::string CssHex(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // Seven characters and the closing zero fit exactly because each channel is clamped to 0 to 255,
  // thus two digits. A channel of 0.5 gives 127.5, rounded to 128 and written as 80. Alpha is left
  // out.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

struct IconFile {
  const char* name;
  int size;
  bool fullBleed;
  const char* purpose;
};
// A maskable icon may be cropped to the platform's own shape, so that entry is the one drawn full
// bleed.
constexpr IconFile kIcons[] = {
    {"icon-192.png", 192, false, "any"},
    {"icon-512.png", 512, false, "any"},
    {"icon-maskable-512.png", 512, true, "maskable"},
};

bool WriteIcon(const std::string& path, const IconFile& icon) {
  SDL_Surface* surface = MakeWindowIcon(*art::DrawAppIcon(icon.size, icon.fullBleed));
  // A null surface is never passed to the save; one that exists is freed below whether or not the
  // save worked.
  bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (surface) SDL_FreeSurface(surface);
  if (!ok) std::cerr << "page_files: cannot write " << path << ": " << IMG_GetError() << '\n';
  return ok;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // One check covers opening, writing and flushing, since an earlier failure stays set in the
  // stream.
  if (!out.flush()) {
    std::cerr << "page_files: cannot write " << path << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: page_files OUT_DIR\n";
    return 2;
  }
  // The directory must already exist, as none of the writers creates it.
  const std::string dir = argv[1];
  nlohmann::json icons = nlohmann::json::array();
  for (const IconFile& icon : kIcons) {
    if (!WriteIcon(dir + "/" + icon.name, icon)) return 1;
    const std::string size = std::to_string(icon.size) + "x" + std::to_string(icon.size);
    // The bare file name works as the source because the manifest lies in the same directory as
    // the icons.
    icons.push_back({{"src", icon.name}, {"sizes", size}, {"type", "image/png"}, {"purpose", icon.purpose}});
  }
  nlohmann::json manifest = {
      {"name", "LapSwap"},
      {"short_name", "LapSwap"},
      {"description", "A one-button arcade racer: tap to change lanes, count laps, don't touch the others."},
      {"start_url", "."},
      {"scope", "."},
      {"display", "fullscreen"},
      {"orientation", "portrait"},
      {"background_color", CssHex(art::kSkyBottom)},
      {"theme_color", CssHex(art::kSkyBottom)},
      {"icons", icons},
  };
  const std::string colours = ":root {\n  --sky-top: " + CssHex(art::kSkyTop) +
                              ";\n  --sky-bottom: " + CssHex(art::kSkyBottom) + ";\n  --cream: " + CssHex(art::kCream) +
                              ";\n  --ink: " + CssHex(art::kInk) + ";\n  --sun: " + CssHex(art::kSun) + ";\n}\n";
  if (!WriteText(dir + "/manifest.webmanifest", manifest.dump(2) + "\n")) return 1;
  if (!WriteText(dir + "/colours.css", colours)) return 1;
  return 0;
}
