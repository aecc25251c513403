// Steady play allocates nothing: a busy track of runners that follow a path,
// lean, overlap each other's colliders and schedule delayed calls, watched by
// a frame observer, runs thousands of frames through the engine's frame loop and physics without a
// single allocation once every runner has started.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "counting_allocator.h"
#include "engine/physics2d.h"
#include "engine/sprite_renderer.h"
#include "engine/tween/path_follower.h"
#include "engine/tween/progress_tween.h"
#include "engine/tween/track_path.h"
#include "engine/world.h"

namespace lapswap {
namespace {

constexpr int kRunners = 40;
constexpr float kDt = 1 / 60.0f;

/// Counts the contacts its runner has, and every half second asks for a delayed call.
class Tally : public ComponentOf<Tally> {
 public:
  int contacts = 0;
  int ticks = 0;
  void Start() override { Invoke("Tick", 0.5f); }
  void OnCollisionEnter2D(SceneObject&) override { ++contacts; }

 protected:
  void DeclareMethods(MethodTable& methods) override {
    methods.Add("Tick", [this] {
      ++ticks;
      Invoke("Tick", 0.5f);
    });
  }
};

std::shared_ptr<const TrackPath> Oval() {
  std::vector<Vec3> points;
  for (int k = 0; k < 24; ++k) {
    float a = 2 * 3.14159265f * static_cast<float>(k) / 24;
    points.push_back({8 * std::cos(a), 14 * std::sin(a), 0});
  }
  auto path = TrackPath::Build(points);
  return path ? std::make_shared<const TrackPath>(*path) : nullptr;
}

TEST(SteadyFrame, RunnersOnATrackAllocateNothingFrameAfterFrame) {
  auto path = Oval();
  ASSERT_TRUE(path);
  auto sprite = std::make_shared<Sprite>();
  World world;
  std::vector<Tally*> tallies;
  {
    World::BuildScope scope(world);
    for (int i = 0; i < kRunners; ++i) {
      SceneObject* runner = world.Create("Runner");
      runner->AddComponent<PathFollower>()->SetPath(path);
      auto* tween = runner->AddComponent<ProgressTween>();
      tween->to = path->TotalLength();
      tween->SetDuration(10);
      // Speeds apart, so that runners pass each other and their colliders meet.
      tween->SetSpeed(0.5f + static_cast<float>(i % 7) * 0.15f);
      tween->SetT(static_cast<float>(i) / kRunners);
      tween->Play();
      runner->AddComponent<Rigidbody2D>();
      tallies.push_back(runner->AddComponent<Tally>());
      SceneObject* body = world.Create("Body", runner);
      body->transform().localPosition = {(i % 2) ? 0.4f : -0.4f, 0, 0};
      body->transform().localRotation = Quat::Euler(90, 180, 0);
      body->AddComponent<CircleCollider2D>()->radius = 0.6f;
      body->AddComponent<SpriteRenderer>()->sprite = sprite;
    }
  }
  // Watched frame by frame as a run's recorder watches them, by a callback
  // holding shared state: far too big for std::function to keep in place.
  auto frames = std::make_shared<std::vector<float>>();
  frames->reserve(6000);
  world.frameObserver = [frames, path](float dt) { frames->push_back(dt); };
  // Warm-up: every runner starts, and the pools of contacts and delayed calls
  // reach their working size as the runners pass each other.
  for (int f = 0; f < 3000; ++f) world.Frame(kDt);

  const uint64_t before = AllocationCount();
  for (int f = 0; f < 3000; ++f) world.Frame(kDt);
  EXPECT_EQ(AllocationCount() - before, 0u);

  int contacts = 0, ticks = 0;
  for (const Tally* t : tallies) {
    contacts += t->contacts;
    ticks += t->ticks;
  }
  EXPECT_GT(contacts, kRunners) << "the runners must meet for the contacts to be exercised";
  EXPECT_GT(ticks, 100 * kRunners);
  EXPECT_EQ(frames->size(), 6000u);
}

}  // namespace
}  // namespace lapswap
