// How big a text is when drawn: the backend that draws it measures it (the
// layout check and the renderer agree because both ask the same fonts), and
// the sizes every renderer draws UI and world text at.
#pragma once

#include <string>

#include "engine/math.h"

namespace lapswap {

class Camera;
class TextMesh;
class UiText;

/// The drawn size of a text in pixels, line boxes included.
struct TextExtent {
  float width = 0;
  float height = 0;
  int lines = 0;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  /// The size of `text` (plain, no tags) at `pointSize` pixels per em, broken
  /// into lines at '\n' and, when `wrapWidth` > 0, between words so a line
  /// stays within that many pixels; a word wider than that stays whole, on a
  /// line of its own. Empty text has no extent.
  virtual TextExtent Measure(const std::string& text, int pointSize, bool bold, int wrapWidth) = 0;
  /// The point size whose line is `linePixels` high (world text is sized by its line).
  virtual int PointSizeForLineHeight(float linePixels) const = 0;
};

/// The pixels per em a UI text is drawn at: its font size in canvas units
/// times its element's unit scale. 0 without a RectTransform.
int UiTextPointSize(const UiText& text);
/// The pixel width a UI text wraps at: its box's width.
int UiTextWrapWidth(const UiText& text);
/// The height in pixels of a world text's line as `camera` shows it.
float WorldTextLinePixels(const TextMesh& text, const Camera& camera);
/// The pixel width a world text wraps at (0: only at '\n').
int WorldTextWrapWidth(const TextMesh& text, const Camera& camera);

}  // namespace lapswap
