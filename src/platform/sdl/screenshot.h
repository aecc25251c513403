// Renders the world offscreen, through the same drawing code as the window,
// into a PNG. Needs no display: a software renderer draws into memory.
#pragma once

#include <string>

#include "engine/result.h"

namespace lapswap {

class World;

/// Draws the current state of `world` at world.screen's size and writes it to
/// `pngPath`. Fails with a short reason without a prefix ("cannot write
/// out.png: …") when the picture cannot be made or written.
Result<void> RenderScreenshot(World& world, const std::string& pngPath);

}  // namespace lapswap
