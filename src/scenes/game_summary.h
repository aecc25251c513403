// The game's fields of the headless summary line: the scene, the state, the
// selected track, the laps of the current or last run, the four bests and
// their total.
#pragma once

#include <nlohmann/json.hpp>

namespace lapswap {

class World;

/// Adds "scene", "state", "selectedTrack", "laps", "bests" and "total" to `summary`.
void AddGameSummary(World& world, nlohmann::json& summary);

}  // namespace lapswap
