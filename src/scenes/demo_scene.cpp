/*
 * Builds a small scene in which coloured runners loop a dotted oval at different speeds and a
 * button turns them round. BuildDemoScene makes the path first, because the dots and the runners
 * are both laid out from it. Each runner is moved by its own looping tween, whose arrival
 * callbacks keep a lap count and write it to the trace. The button finds the runners again by the
 * names they were created with.
 */
#include "scenes/demo_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/circle_sprite.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/tween/path_follower.h"
#include "engine/tween/progress_tween.h"
#include "engine/tween/track_path.h"
#include "engine/ui_button.h"
#include "engine/ui_event_system.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"

namespace lapswap {
namespace {
constexpr float kHalfWidth = 2.6f;   // world units; the view is 6.75 wide at 9:16
constexpr float kHalfHeight = 4.0f;  // the view is 12 high
constexpr float kCentreY = 0.6f;     // leaves room for the button below
constexpr int kControlPoints = 8;
constexpr int kTrackDots = 48;

struct RunnerLook {
  Color color;
  float speed;  ///< world units per second
};
// Needs a row for each runner: a missing one would be filled with zeros, and AddRunner divides by
// the speed.
constexpr RunnerLook kRunners[kDemoRunnerCount] = {
    {{0.98f, 0.80f, 0.18f, 1}, 1.6f},
    {{0.93f, 0.30f, 0.36f, 1}, 2.1f},
    {{0.30f, 0.62f, 0.98f, 1}, 2.6f},
    {{0.55f, 0.86f, 0.38f, 1}, 3.1f},
};

// Creation and lookup both go through this function, so the names cannot drift apart. Index 0
// gives "Runner1".
std::string RunnerName(int i) { return "Runner" + std::to_string(i + 1); }

std::shared_ptr<const TrackPath> MakeOval() {
  std::vector<Vec3> points;
  for (int i = 0; i < kControlPoints; ++i) {
    // Eight points lie 45 degrees apart; i = 2 gives 90 degrees, the top of the oval at y = 0.6 +
    // 4.0 = 4.6. The first point is not repeated at the end, as the path closes itself.
    float a = 360.0f * i / kControlPoints * kDegToRad;
    points.push_back({kHalfWidth * std::cos(a), kCentreY + kHalfHeight * std::sin(a), 0});
  }
  std::string error;
  std::optional<TrackPath> path = TrackPath::Build(std::move(points), &error);
  if (!path) {
    Log("demo scene: " + error);
    return nullptr;
  }
  return std::make_shared<const TrackPath>(std::move(*path));
}

void AddCamera(World& world) {
  SceneObject* o = world.Create("Main Camera");
  o->tag = "MainCamera";
  o->transform().localPosition = {0, 0, -10};
  auto* camera = o->AddComponent<Camera>();
  camera->orthographicSize = 6;
  camera->backgroundColor = {0.16f, 0.45f, 0.30f, 1};
}

void AddTrack(World& world, const TrackPath& path) {
  SceneObject* track = world.Create("Track");
  SpritePtr dot = MakeCircleSprite(14, {0.92f, 0.94f, 0.90f, 0.8f});
  for (int i = 0; i < kTrackDots; ++i) {
    SceneObject* o = world.Create("Dot", track);
    // Spaced by distance along the path, so the gaps are even whatever the curve does. The loop
    // stops short of the full length, where a dot would land on the first one.
    o->transform().localPosition = path.PointAtDistance(path.TotalLength() * i / kTrackDots);
    o->AddComponent<SpriteRenderer>()->sprite = dot;
  }
}

void AddRunner(World& world, const std::shared_ptr<const TrackPath>& path, int i) {
  const std::string name = RunnerName(i);
  SceneObject* o = world.Create(name);
  auto* follower = o->AddComponent<PathFollower>();
  follower->SetPath(path);
  auto* tween = o->AddComponent<ProgressTween>();
  tween->follower = follower;
  tween->to = path->TotalLength();
  tween->wrap = TweenWrap::Loop;
  // Length over speed gives the seconds for a lap: on a path 16 units long, a speed of 1.6 takes
  // 10 seconds.
  tween->SetDuration(path->TotalLength() / kRunners[i].speed);
  // The cast avoids integer division, which would start every runner at 0. Four runners start at
  // 0, 0.25, 0.5 and 0.75 of the lap.
  tween->SetT(static_cast<float>(i) / kDemoRunnerCount);
  // Both callbacks share this one count and keep it alive after AddRunner returns. Passing the end
  // adds a lap and arriving at the beginning takes one off, so it can go below zero. The world is
  // held by reference and must outlive the callbacks.
  auto laps = std::make_shared<int>(0);
  tween->onArriveAtEnding.push_back([&world, name, laps] {
    world.trace.Emit("demo_lap", {{"runner", name}, {"laps", ++*laps}});
  });
  tween->onArriveAtBeginning.push_back([&world, name, laps] {
    world.trace.Emit("demo_lap", {{"runner", name}, {"laps", --*laps}});
  });
  tween->Play();
  // The follower turns its object's +z along the path and +y out of the
  // screen; the body is turned back into the screen plane to be seen.
  SceneObject* body = world.Create("Body", o);
  body->transform().localRotation = Quat::Euler(90, 180, 0);
  auto* sprite = body->AddComponent<SpriteRenderer>();
  sprite->sprite = MakeCircleSprite(48, kRunners[i].color);
  sprite->sortingOrder = 10;
}

void AddTitle(World& world) {
  SceneObject* o = world.Create("Title");
  auto* text = o->AddComponent<TextMesh>();
  text->text = "LapSwap";
  text->characterSize = 0.9f;
  o->transform().localPosition = {0, kCentreY, 0};
  text->color = {1, 1, 1, 1};
}

void ReverseRunners(World& world) {
  // Negating the current speed makes a second press restore the first direction. Runners that were
  // not created, as when the path failed, are skipped.
  for (int i = 0; i < kDemoRunnerCount; ++i)
    if (SceneObject* o = world.Find(RunnerName(i)))
      if (auto* tween = o->GetComponent<ProgressTween>()) tween->SetSpeed(-tween->speed());
}

void AddCanvas(World& world) {
  SceneObject* canvas = world.Create("Canvas");
  canvas->AddComponent<Canvas>();

  SceneObject* button = world.Create("DemoButton", canvas);
  auto* rect = button->AddComponent<RectTransform>();
  // Anchor and pivot both sit at the bottom centre, so the position below lifts the button's lower
  // edge 100 units above the canvas edge.
  rect->anchorMin = rect->anchorMax = {0.5f, 0};
  rect->pivot = {0.5f, 0};
  rect->anchoredPosition = {0, 100};
  rect->sizeDelta = {520, 170};
  button->AddComponent<UiImage>()->color = {0.98f, 0.55f, 0.15f, 1};
  auto clicks = std::make_shared<int>(0);
  button->AddComponent<UiButton>()->onClick = [&world, clicks] {
    world.trace.Emit("click", {{"name", "DemoButton"}, {"clicks", ++*clicks}});
    ReverseRunners(world);
  };

  SceneObject* label = world.Create("Label", button);
  auto* labelRect = label->AddComponent<RectTransform>();
  // Anchors at opposite corners with no extra size make the label exactly as large as the button.
  labelRect->anchorMin = {0, 0};
  labelRect->anchorMax = {1, 1};
  labelRect->sizeDelta = {0, 0};
  auto* text = label->AddComponent<UiText>();
  text->text = "Reverse";
  text->fontSize = 72;
  text->bold = true;
  text->color = {1, 1, 1, 1};
}
}  // namespace

void BuildDemoScene(World& world) {
  AddCamera(world);
  std::shared_ptr<const TrackPath> path = MakeOval();
  // Without a path the camera, title and button are still built, and the button then has no
  // runners to reverse.
  if (path) {
    AddTrack(world, *path);
    for (int i = 0; i < kDemoRunnerCount; ++i) AddRunner(world, path, i);
  }
  AddTitle(world);
  AddCanvas(world);
  world.Create("EventSystem")->AddComponent<UiEventSystem>();
}

}  // namespace lapswap
