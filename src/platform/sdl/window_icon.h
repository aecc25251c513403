// The window's icon, drawn by code: the runner's round body on a dark disc.
#pragma once

#include <SDL.h>

namespace lapswap {

/// A new 64x64 RGBA surface holding the icon; the caller frees it.
SDL_Surface* MakeWindowIcon();

}  // namespace lapswap
