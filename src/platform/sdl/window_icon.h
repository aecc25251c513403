// The window's icon: the game's picture (see content/app_icon.h) as an SDL surface.
#pragma once

#include <SDL.h>

#include "engine/sprite.h"

namespace lapswap {

/// A new RGBA surface holding a copy of `icon`; the caller frees it. nullptr when out of memory.
SDL_Surface* MakeWindowIcon(const Sprite& icon);

}  // namespace lapswap
