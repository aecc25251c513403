/*
 * Steps a World through a requested number of frames and sums up the result. Each pass clears the
 * input, lets the script player and then the hooks act on it, and only then advances the world. A
 * quit request leaves the loop and ends the application through Finish.
 */
#include "platform/null/headless_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace lapswap {

int64_t FramesForSeconds(double seconds, float dt) {
  // dt is a float, so 1 / 0.02f is 50.000001: noise of that size is no extra frame.
  double frames = seconds / static_cast<double>(dt);
  return static_cast<int64_t>(std::ceil(frames - std::max(1e-6, frames * 1e-6)));
}

int64_t HeadlessRunner::Run(int64_t frames, float dt) {
  World& w = *world_;
  for (int64_t i = 0; i < frames; ++i) {
    w.input = Input{};
    if (player_) player_->Apply(w);
    for (const auto& hook : beforeFrameHooks) hook(w);
    // A quit made by the script or a hook stops the run before this frame, which is not counted;
    // one made inside Frame is caught below, after the frame has been counted.
    if (w.app.quitRequested()) break;
    w.Frame(dt);
    ++framesRun_;
    if (w.app.quitRequested()) break;
  }
  if (w.app.quitRequested()) {
    quit_ = true;
    Finish();
  }
  return framesRun_;
}

void HeadlessRunner::Finish() {
  if (finished_) return;
  finished_ = true;
  world_->ApplicationQuit();
}

StateHash HeadlessRunner::Hash() const {
  StateHash hash;
  HashActiveObjects(*world_, hash);
  for (const auto& hook : hashHooks) hook(hash);
  return hash;
}

nlohmann::json HeadlessRunner::Summary() const {
  nlohmann::json s = nlohmann::json::object();
  s["frames"] = framesRun_;
  // Rounded to microseconds so the line reads "10.0", not "10.000000298…".
  s["time"] = std::round(world_->time.time * 1e6) / 1e6;
  s["scene"] = world_->activeSceneName();
  s["quit"] = quit_;
  s["hash"] = Hash().Hex();
  for (const auto& hook : summaryHooks) hook(s);
  return s;
}

}  // namespace lapswap
