// The two faces every text is drawn with (regular and bold), found once at
// start-up: $LAPSWAP_FONT when set, else DejaVu Sans from the system fonts.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "engine/result.h"

namespace lapswap {

class FontSet {
 public:
  /// Initialises SDL_ttf and opens both faces. A failure is a short reason
  /// naming the missing file and the remedy.
  static Result<std::unique_ptr<FontSet>> Load();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;
  ~FontSet();

  /// The face sized to `pointSize` (clamped to a sane range). The font stays
  /// owned by the set; its size changes with the next call.
  TTF_Font* Face(bool bold, int pointSize);
  /// Point size whose line height is `linePixels`.
  int PointSizeForLineHeight(float linePixels) const;

  static constexpr int kMinPointSize = 1;
  static constexpr int kMaxPointSize = 1024;

 private:
  FontSet() = default;

  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  int regularSize_ = 0;
  int boldSize_ = 0;
  float lineSkipPerPoint_ = 1.17f;
};

}  // namespace lapswap
