#include "startup/start_up.h"

#include "core/game_consts.h"
#include "engine/world.h"

namespace lapswap {

void StartUp::Awake() {
  const std::string& active = world().activeSceneName();
  if (sLoaderLoaded || active == GameConsts::Skenes::Loader) return;
  sSkeneName = active;
  world().LoadScene(GameConsts::Skenes::Loader);
}

void StartUp::Continue() {
  if (world().activeSceneName() != GameConsts::Skenes::Loader) return;
  sLoaderLoaded = true;
  if (sSkeneName.empty()) sSkeneName = GameConsts::Skenes::MainMenu;
  world().LoadScene(sSkeneName);
}

void StartUp::ResetForTesting() {
  sLoaderLoaded = false;
  sSkeneName.clear();
}

}  // namespace lapswap
