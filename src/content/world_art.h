// Pictures placed in the world: the round bodies of the runner and opponents,
// the crash and entry bursts, the start strip and the lap badge. Sizes are in
// world units at scale 1 (see content.h for each one).
#pragma once

#include <string>

#include "engine/sprite.h"

namespace lapswap::art {

/// A round body of `colour`, 1 x 1 unit, face looking towards picture -y; a
/// small tuft at the back makes a lean visible. `frowning` adds brows (opponents).
SpritePtr DrawBody(Color colour, bool frowning, const std::string& name);
/// Star burst of a crash, 2.4 x 2.4 units.
SpritePtr DrawCrashBurst();
/// Glowing ring with sparkles where an opponent enters, 1.6 x 1.6 units.
SpritePtr DrawAddBurst();
/// Checkered strip, 1 x 0.25 units, 8 by 2 squares.
SpritePtr DrawStartLine();
/// Rounded backdrop of the lap count, 2.4 x 1.4 units.
SpritePtr DrawLapBadge();
/// The player's marker under its body, 1.6 x 1.6 units: a ring in the
/// runner's own colour with a dark edge and four short ticks, so the one
/// body the player steers is found at a glance among the opponents.
SpritePtr DrawRunnerMarker();

}  // namespace lapswap::art
