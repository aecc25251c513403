/*
 * Turns a state into fixed text; the switch has no default, so compilers can warn about a state
 * without a case.
 */
#include "core/game_states.h"

namespace lapswap {

const char* GameStateName(GameStates state) {
  switch (state) {
    case GameStates::Menu:
      return "Menu";
    case GameStates::StartCounting:
      return "StartCounting";
    case GameStates::Play:
      return "Play";
    case GameStates::Killed:
      return "Killed";
    case GameStates::PauseMenu:
      return "PauseMenu";
  }
  return "Unknown";
}

}  // namespace lapswap
