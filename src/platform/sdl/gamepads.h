// Game controllers opened as they are plugged in (SDL reports those present
// at start-up the same way) and closed when they go away.
#pragma once

#include <SDL.h>

#include <map>

namespace lapswap {

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  /// Opens or closes a controller on its device events; other events are ignored.
  void HandleEvent(const SDL_Event& event);

 private:
  std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace lapswap
