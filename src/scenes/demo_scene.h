// A small scene that exercises every path of the command line until the
// game's own scenes exist: runners lapping a closed path, a world-space
// label and a UI button. Clicking "DemoButton" turns every runner round.
#pragma once

namespace lapswap {

class World;

inline constexpr const char* kDemoSceneName = "Demo";
/// Number of runners, named "Runner1" … "Runner4".
inline constexpr int kDemoRunnerCount = 4;

/// Builds the scene into `world` (register it with World::RegisterScene).
///   "Main Camera"  Camera, orthographic size 6, tag "MainCamera"
///   "Track"        dots along the closed path the runners follow
///   "RunnerN"      PathFollower + looping ProgressTween, child "Body" with a round sprite;
///                  each lap emits a trace event "demo_lap" (runner, laps)
///   "Title"        TextMesh "LapSwap"
///   "Canvas"       with "DemoButton" (image, button, child text "Reverse");
///                  a click emits "click" (name, clicks) and reverses the runners
///   "EventSystem"  UiEventSystem
void BuildDemoScene(World& world);

}  // namespace lapswap
