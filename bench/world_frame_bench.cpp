// One World::Frame at 60 Hz for a headless scene of 200 runners, each with a
// PathFollower driven by a looping ProgressTween, a CircleCollider2D and a
// SpriteRenderer: the per-frame cost of the engine under a busy track.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics2d.h"
#include "engine/sprite_renderer.h"
#include "engine/tween/path_follower.h"
#include "engine/tween/progress_tween.h"
#include "engine/tween/track_path.h"
#include "engine/world.h"

namespace lapswap {
namespace {

constexpr int kRunners = 200;

// Samples the oval every 15 degrees. The last point, k = 23, lies at 345 degrees, so the first
// point is not repeated at the end. Gives null when the path does not build.
std::shared_ptr<const TrackPath> OvalTrack() {
  std::vector<Vec3> points;
  for (int k = 0; k < 24; ++k) {
    float a = 2 * 3.14159265f * static_cast<float>(k) / 24;
    points.push_back({8 * std::cos(a), 14 * std::sin(a), 0});
  }
  auto path = TrackPath::Build(points);
  return path ? std::make_shared<const TrackPath>(*path) : nullptr;
}

// `path` must not be null, as its length is read for every runner.
void BuildScene(World& world, const std::shared_ptr<const TrackPath>& path) {
  // One sprite is shared by all the renderers, so its 64 x 64 pixels are allocated once and not
  // per runner.
  auto sprite = std::make_shared<Sprite>();
  sprite->width = sprite->height = 64;
  sprite->pixels.assign(64 * 64, 0xFFFFFFFFu);
  // Lives until the function returns, so it spans the creation of every runner.
  World::BuildScope scope(world);
  for (int i = 0; i < kRunners; ++i) {
    SceneObject* runner = world.Create("Runner");
    auto* follower = runner->AddComponent<PathFollower>();
    follower->SetPath(path);
    auto* tween = runner->AddComponent<ProgressTween>();
    tween->to = path->TotalLength();
    tween->SetDuration(10);
    // Seven speeds from 0.5 to 1.1, so the runners do not move in step: runner 8 has 8 % 7 = 1 and
    // gets 0.6.
    tween->SetSpeed(0.5f + static_cast<float>(i % 7) * 0.1f);
    // Spreads the starts evenly below 1: runner 50 gets 0.25 and the last, 199, gets 0.995.
    tween->SetT(static_cast<float>(i) / kRunners);
    tween->Play();
    runner->AddComponent<Rigidbody2D>();
    SceneObject* body = world.Create("Body", runner);
    body->transform().localPosition = {(i % 2) ? 0.4f : -0.4f, 0, 0};
    body->transform().localRotation = Quat::Euler(90, 180, 0);
    body->AddComponent<CircleCollider2D>()->radius = 0.3f;
    body->AddComponent<SpriteRenderer>()->sprite = sprite;
  }
}

void BM_WorldFrame(benchmark::State& state) {
  auto path = OvalTrack();
  if (!path) {
    state.SkipWithError("track path did not build");
    return;
  }
  World world;
  BuildScene(world, path);
  // Run before the timed loop, so that this one-off work stays out of the measured frames.
  world.Frame(1 / 60.0f);  // Starts and the first placement
  for (auto _ : state) world.Frame(1 / 60.0f);
  // Counts runners, not frames, so the reported rate is runner updates per second: 10 iterations
  // count as 2000 items.
  state.SetItemsProcessed(state.iterations() * kRunners);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lapswap

BENCHMARK_MAIN();
