// One physics step for a race's worth of colliders (the runner and eleven
// opponents, each under a moving parent): all moving, as in a run, and all
// still, as in a paused scene, where nothing needs to reach the broad-phase.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics2d.h"
#include "engine/world.h"

namespace lapswap {
namespace {

constexpr int kBodies = 12;

struct Track {
  World world;
  std::vector<SceneObject*> runners;

  Track() {
    for (int i = 0; i < kBodies; ++i) {
      SceneObject* runner = world.Create("Runner");
      runner->AddComponent<Rigidbody2D>();
      SceneObject* body = world.Create("Body", runner);
      body->transform().localPosition = {(i % 2) ? 0.3f : -0.3f, 0, 0};
      body->transform().localRotation = Quat::Euler(90, 180, 0);
      body->AddComponent<CircleCollider2D>()->radius = 0.42f;
      runners.push_back(runner);
    }
    Place(0);
  }
  /// Every runner on an oval, `a` radians further round.
  void Place(float a) {
    for (int i = 0; i < kBodies; ++i) {
      float angle = a * (1 + 0.05f * static_cast<float>(i)) + 6.2831853f * static_cast<float>(i) / kBodies;
      runners[static_cast<size_t>(i)]->transform().localPosition = {4 * std::cos(angle), 7 * std::sin(angle), 0};
      runners[static_cast<size_t>(i)]->transform().localRotation = Quat::Euler(0, 0, angle * 57.29578f);
    }
  }
};

void BM_PhysicsStepMoving(benchmark::State& state) {
  Track track;
  float a = 0;
  for (auto _ : state) {
    track.Place(a += 0.004f);
    track.world.physics().Step();
  }
}
BENCHMARK(BM_PhysicsStepMoving);

void BM_PhysicsStepStill(benchmark::State& state) {
  Track track;
  track.world.physics().Step();
  for (auto _ : state) track.world.physics().Step();
}
BENCHMARK(BM_PhysicsStepStill);

}  // namespace
}  // namespace lapswap

BENCHMARK_MAIN();
