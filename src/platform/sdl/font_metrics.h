// Text measured with the fonts the renderer draws with (SDL_ttf, no window
// or display needed): the layout check's real extents.
#pragma once

#include "engine/text_metrics.h"
#include "platform/sdl/font_set.h"

namespace lapswap {

class FontMetrics : public TextMetrics {
 public:
  /// Measures with `fonts` (not owned).
  explicit FontMetrics(FontSet& fonts) : fonts_(&fonts) {}

  /// The size of the picture the renderer makes of this text.
  TextExtent Measure(const std::string& text, int pointSize, bool bold, int wrapWidth) override;
  int PointSizeForLineHeight(float linePixels) const override { return fonts_->PointSizeForLineHeight(linePixels); }

 private:
  FontSet* fonts_;
};

}  // namespace lapswap
