// A UI text label inside its RectTransform. `text` may carry <b>…</b> and
// <color=#RRGGBB>…</color> tags; renderers show the rest as plain text.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

enum class TextAlign { Left, Center, Right };

class UiText : public ComponentOf<UiText> {
 public:
  std::string text;
  float fontSize = 48;  ///< canvas units
  Color color;
  TextAlign alignment = TextAlign::Center;
  bool bold = false;

  /// The text without its rich-text tags.
  static std::string StripTags(const std::string& rich);
};

}  // namespace lapswap
