// Sends any start of the application through the "Loader" scene first: the
// scene that opened first is remembered, and Continue() leaves the loader
// for it ("Home" by default). What it remembers lives as long as the world,
// which is the whole run of the game.
#pragma once

#include <string>

#include "engine/component.h"

namespace lapswap {

class World;

class StartUp : public ComponentOf<StartUp> {
 public:
  void Awake() override;
  /// Leaves the loader for the remembered scene; only while "Loader" is active.
  void Continue();

  /// True once the loader has been left in `world`.
  static bool loaderLoaded(const World& world);
  /// The scene the loader leaves for in `world`; empty until a start was sent through it.
  static std::string skeneName(const World& world);
};

}  // namespace lapswap
