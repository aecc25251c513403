// Text drawn in the world (the lap counter, the help text), centred on its
// object; `characterSize` is the height of a line in world units. With a
// `maxWidth` the lines break between words to stay within it.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class TextMesh : public ComponentOf<TextMesh> {
 public:
  std::string text;
  Color color;
  float characterSize = 1;
  float maxWidth = 0;  ///< world units; 0: lines break only at '\n'
  bool bold = true;
  int sortingOrder = 100;
};

}  // namespace lapswap
