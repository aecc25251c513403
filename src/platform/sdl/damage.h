// Where a frame's picture can differ from the last one's: the screen
// rectangles of the commands that changed, appeared or went, at their old
// places and their new ones. A pixel outside them is drawn by the same
// commands in the same order over the same background, so it stays as it was.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/sdl/draw_list.h"

namespace lapswap {

/// Rectangles kept apart at most; more are drawn as the one around them all.
constexpr size_t kMaxDamageRects = 8;
/// Damage over this share of the screen is drawn as a whole screen.
constexpr float kMaxDamageShare = 0.5f;

/// The rectangles (within the screen, not overlapping one another, at most
/// kMaxDamageRects; none when nothing changed) where `now` may draw other
/// pixels than `last` did; nothing when the whole screen should be drawn
/// (another size or background, or too much changed).
std::optional<std::vector<SDL_Rect>> FindDamage(const DrawList& last, const DrawList& now);

}  // namespace lapswap
