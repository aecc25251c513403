// What a services client may use of the game it serves, given once when the
// client is made (the game manager makes it with its own world).
#pragma once

#include <string>

#include "engine/world.h"

namespace lapswap {

struct ServicesContext {
  /// The game's world: its frames deliver the completions (World::Post, or
  /// its post box from a network worker), its trace takes the traced
  /// requests, and the service screens show over its scenes. It outlives the
  /// client.
  World& world;
  /// The folder of the client's files (no trailing slash).
  std::string dataDir = world.app.dataDir;
};

}  // namespace lapswap
