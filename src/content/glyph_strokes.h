// The few big characters our pictures need (the countdown's 3, 2, 1 and GO),
// as round-capped strokes rather than a font, so they scale cleanly.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace lapswap::art {

/// One pen stroke: points in glyph units, x right and y down, a glyph about 1.4 tall.
using Stroke = std::vector<Vec2>;

/// Strokes of `text` (characters '1', '2', '3', 'G', 'O'; others are skipped),
/// laid out left to right; `width` receives the advance of the whole text.
std::vector<Stroke> TextStrokes(const std::string& text, float* width);

}  // namespace lapswap::art
