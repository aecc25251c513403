/*
 * Routes a start through the loader by a memory kept in the world's companions: Awake records the
 * active scene, and Continue loads it.
 */
#include "startup/start_up.h"

#include "core/game_consts.h"
#include "engine/world.h"

namespace lapswap {
namespace {
/// What start-up remembers beside the world, across its scene loads.
struct StartUpMemory {
  bool loaderLoaded = false;
  std::string skeneName;
};
}  // namespace

void StartUp::Awake() {
  StartUpMemory& memory = world().companions.Get<StartUpMemory>();
  const std::string& active = world().activeSceneName();
  // The flag lets scenes opened after the loader stay, and the name test keeps the loader from
  // being recorded as its own target.
  if (memory.loaderLoaded || active == GameConsts::Skenes::Loader) return;
  memory.skeneName = active;
  world().LoadScene(GameConsts::Skenes::Loader);
}

void StartUp::Continue() {
  if (world().activeSceneName() != GameConsts::Skenes::Loader) return;
  StartUpMemory& memory = world().companions.Get<StartUpMemory>();
  // Set before the load, so a StartUp waking in the target scene does not go back to the loader.
  memory.loaderLoaded = true;
  // Empty when the game opened in the loader itself, as Awake then records nothing.
  if (memory.skeneName.empty()) memory.skeneName = GameConsts::Skenes::MainMenu;
  world().LoadScene(memory.skeneName);
}

bool StartUp::loaderLoaded(const World& world) {
  const auto* memory = world.companions.Find<StartUpMemory>();
  return memory && memory->loaderLoaded;
}

std::string StartUp::skeneName(const World& world) {
  const auto* memory = world.companions.Find<StartUpMemory>();
  return memory ? memory->skeneName : std::string();
}

}  // namespace lapswap
