// The game's state machine values; see GameManager for who changes them.
#pragma once

#include <cstdint>

namespace lapswap {

enum class GameStates : int32_t { Menu = 0, StartCounting = 1, Play = 2, Killed = 3, PauseMenu = 4 };

/// The state's name as traces and summaries show it ("Menu", "Play", ...).
const char* GameStateName(GameStates state);

}  // namespace lapswap
