// Renders the world offscreen, through the same drawing code as the window,
// into a PNG. Needs no display: a software renderer draws into memory.
#pragma once

#include <string>

namespace lapswap {

class World;

/// Draws the current state of `world` at world.screen's size and writes it to
/// `pngPath`. Returns false with `error` set to a short reason without a
/// prefix ("cannot write out.png: …") when the picture cannot be made or written.
bool RenderScreenshot(World& world, const std::string& pngPath, std::string* error);

}  // namespace lapswap
