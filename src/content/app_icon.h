// The game's icon, drawn by code: the runner's warm round body on a dark
// disc. The window shows it, and the browser build writes it as the page's
// icons at build time.
#pragma once

#include "engine/sprite.h"

namespace lapswap::art {

/// The icon, `size` x `size` pixels. Plain, the disc fills the square on a
/// transparent ground; with `fullBleed` the square is filled with the sky and
/// the disc kept inside its middle, which home screens that cut icons to a
/// shape of their own ("maskable" icons) leave whole.
SpritePtr DrawAppIcon(int size, bool fullBleed);

}  // namespace lapswap::art
