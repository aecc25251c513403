// Reading world placements: a runner's body three levels down (moving root,
// offset body, leaning sprite), as physics and drawing read it every frame,
// with the root still and with the root moved before every read.
#include <benchmark/benchmark.h>

#include "engine/world.h"

namespace lapswap {
namespace {

struct Chain {
  World world;
  SceneObject* root = world.Create("Runner");
  SceneObject* body = world.Create("Body", root);
  SceneObject* sprite = world.Create("Sprite", body);

  Chain() {
    root->transform().localPosition = {3, -2, 0};
    root->transform().localRotation = Quat::Euler(0, 0, 30);
    body->transform().localPosition = {0.4f, 0, 0};
    body->transform().localRotation = Quat::Euler(90, 180, 0);
    sprite->transform().localRotation = Quat::Euler(0, 0, 12);
    sprite->transform().localScale = {0.8f, 0.8f, 1};
  }
};

/// Position, rotation and scale read one by one, or as one pose.
void Read(benchmark::State& state, bool moving, bool asPose) {
  Chain chain;
  Transform& leaf = chain.sprite->transform();
  float x = 0;
  for (auto _ : state) {
    if (moving) chain.root->transform().localPosition.x = (x += 0.01f);
    if (asPose) {
      benchmark::DoNotOptimize(leaf.pose());
    } else {
      benchmark::DoNotOptimize(leaf.position());
      benchmark::DoNotOptimize(leaf.rotation());
      benchmark::DoNotOptimize(leaf.lossyScale());
    }
  }
}

void BM_TransformReadStill(benchmark::State& state) { Read(state, false, false); }
BENCHMARK(BM_TransformReadStill);
void BM_TransformReadMoving(benchmark::State& state) { Read(state, true, false); }
BENCHMARK(BM_TransformReadMoving);
void BM_TransformPoseStill(benchmark::State& state) { Read(state, false, true); }
BENCHMARK(BM_TransformPoseStill);
void BM_TransformPoseMoving(benchmark::State& state) { Read(state, true, true); }
BENCHMARK(BM_TransformPoseMoving);

}  // namespace
}  // namespace lapswap

BENCHMARK_MAIN();
