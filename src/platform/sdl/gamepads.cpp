/*
 * Holds one open handle per connected controller, from its added event until its removed event or
 * the destructor.
 */
#include "platform/sdl/gamepads.h"

namespace lapswap {

Gamepads::~Gamepads() {
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
}

void Gamepads::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
      // The added event carries a device index but the removed event an instance id, so the map is
      // keyed by the latter.
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (!open_.emplace(id, pad).second) SDL_GameControllerClose(pad);  // already open
    }
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    if (auto it = open_.find(e.cdevice.which); it != open_.end()) {
      SDL_GameControllerClose(it->second);
      open_.erase(it);
    }
  }
}

}  // namespace lapswap
