/*
 * Finds and opens a regular and a bold font, and hands them out at the size asked for. Load
 * chooses the files, starts SDL_ttf and measures the line height per point, which
 * PointSizeForLineHeight later divides by. Face resizes the one open font of each weight in place,
 * so a pointer it returned keeps its size only until the next Face call for that weight.
 */
#include "platform/sdl/font_set.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace lapswap {
namespace {

// Where Debian, Fedora and Arch put DejaVu Sans.
const std::vector<std::string> kFontDirs = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/dejavu/",
    "/usr/share/fonts/TTF/",
    "/usr/local/share/fonts/",
};

bool IsReadableFile(const std::string& path) {
  // Tests only that the path leads to a regular file; one without read permission passes here and
  // is reported by Load when opening fails.
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first directory holding the file wins; an empty result means none does.
std::string FindSystemFont(const std::string& fileName) {
  for (const std::string& dir : kFontDirs)
    if (IsReadableFile(dir + fileName)) return dir + fileName;
  return {};
}

// The size the line-height table is measured at.
constexpr int kProbePointSize = 100;

}  // namespace

Result<std::unique_ptr<FontSet>> FontSet::Load() {
  std::string regularPath, boldPath;
  bool synthesiseBold = false;
  // A variable that is set but empty counts as unset. A path that names no file is an error, with
  // no fall back to the system fonts.
  if (const char* env = std::getenv("LAPSWAP_FONT"); env && *env) {
    // One file given: the bold look is synthesised from it.
    regularPath = env;
    boldPath = env;
    synthesiseBold = true;
    if (!IsReadableFile(regularPath)) return Error{"font file " + regularPath + " (from LAPSWAP_FONT) not found"};
  } else {
    regularPath = FindSystemFont("DejaVuSans.ttf");
    boldPath = FindSystemFont("DejaVuSans-Bold.ttf");
    if (regularPath.empty() || boldPath.empty())
      return Error{
          "DejaVu Sans fonts not found in /usr/share/fonts; install fonts-dejavu-core or set LAPSWAP_FONT to a .ttf "
          "file"};
  }
  // Has to succeed before the FontSet exists, because its destructor calls TTF_Quit to match this
  // call.
  if (TTF_Init() != 0) return Error{std::string("cannot start the font library: ") + TTF_GetError()};
  std::unique_ptr<FontSet> set(new FontSet());
  // Both weights are opened even when the paths are the same: size and style belong to the handle,
  // so sharing one would embolden the regular text too.
  set->regular_ = TTF_OpenFont(regularPath.c_str(), kProbePointSize);
  set->bold_ = TTF_OpenFont(boldPath.c_str(), kProbePointSize);
  // On failure the destructor closes what was opened and ends SDL_ttf.
  if (!set->regular_ || !set->bold_) return Error{"cannot read font " + (set->regular_ ? boldPath : regularPath)};
  if (synthesiseBold) TTF_SetFontStyle(set->bold_, TTF_STYLE_BOLD);
  set->regularSize_ = set->boldSize_ = kProbePointSize;
  // A line skip of 116 pixels at 100 points would give 1.16 pixels per point.
  set->lineSkipPerPoint_ = static_cast<float>(TTF_FontLineSkip(set->regular_)) / kProbePointSize;
  return set;
}

FontSet::~FontSet() {
  // Either font may be null after a failed Load. Both are closed before TTF_Quit shuts the library
  // they belong to.
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
  TTF_Quit();
}

TTF_Font* FontSet::Face(bool bold, int pointSize) {
  pointSize = std::clamp(pointSize, kMinPointSize, kMaxPointSize);
  TTF_Font* font = bold ? bold_ : regular_;
  int& current = bold ? boldSize_ : regularSize_;
  // The size is recorded only when the change succeeds, so a failed one is tried again on the next
  // call; the font is returned at its old size meanwhile.
  if (current != pointSize && TTF_SetFontSize(font, pointSize) == 0) current = pointSize;
  return font;
}

int FontSet::PointSizeForLineHeight(float linePixels) const {
  // Written as a negation so that NaN is caught along with zero and negative heights.
  if (!(linePixels > 0)) return kMinPointSize;
  float points = std::round(linePixels / lineSkipPerPoint_);
  // Clamped while still a float, since converting one beyond the range of int is undefined. At
  // 1.16 pixels per point, a 58 pixel line gives 50 points.
  return static_cast<int>(std::clamp(points, static_cast<float>(kMinPointSize), static_cast<float>(kMaxPointSize)));
}

}  // namespace lapswap
