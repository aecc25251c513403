// The race-only scene of one track and seed whose runner nothing can touch
// (its collider is off), for the fairness checks. The opponents' world does
// not depend on where the runner is across the track: their lane changes and
// entries look only at its progress, which taps do not change, and taps draw
// no random numbers. So one such run shows every moment that any run of that
// seed meets before its crash.
#pragma once

#include <cstdint>
#include <string>

#include "core/game_manager.h"
#include "engine/physics2d.h"
#include "engine/world.h"
#include "race/quendle_script.h"
#include "race/track_control.h"
#include "race/track_data.h"
#include "race_fixture.h"
#include "scenes/race_scene.h"

namespace lapswap::race_test {

class GhostRace {
 public:
  /// Builds the scene, whose world's game manager saves into `dataDir`;
  /// `positions` asks the trace for its "pos" events.
  GhostRace(const TrackData& data, int track, uint64_t seed, const std::string& dataDir, bool positions) {
    world.app.dataDir = dataDir;
    world.random.Seed(seed);
    if (positions) world.trace.Want("pos");
    BuildRaceScene(world, track, data, SilentRaceArt(), true);
    for (SceneObject* o : world.objects())
      if (auto* t = o->GetComponent<TrackControl>()) control = t;
    runner = control->quendle;
    runner->trBody->gameObject().GetComponent<CircleCollider2D>()->SetEnabled(false);
  }
  void Frame() {
    world.input = Input{};
    world.Frame(kDt);
  }
  /// Frames up to and including the first frame of Play.
  void RunToPlay() {
    while (GameManager::Of(world).gameState != GameStates::Play) Frame();
  }
  int laps() const { return GameManager::Find(world)->laps; }

  World world;
  TrackControl* control = nullptr;
  QuendleScript* runner = nullptr;
};

}  // namespace lapswap::race_test
