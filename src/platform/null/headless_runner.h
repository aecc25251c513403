// Runs the world without a window, as fast as the CPU allows, with an
// optional input script, and sums the run up in one line of JSON:
//   {"frames":600,"time":10.0,"scene":"Home","hash":"…", …}
// The hash covers the active objects' names and placements; the game adds
// its own fields and hash values through the hooks, so the same seed and the
// same input give the same line.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/null/script_player.h"
#include "platform/null/state_hash.h"

namespace lapswap {

class World;

/// Frames a run of `seconds` takes at a step of `dt`: ceil(seconds / dt),
/// ignoring float noise below a millionth of the count (10 s at 1/60 s is 600
/// frames, 1 s at 0.02 s is 50).
int64_t FramesForSeconds(double seconds, float dt);

class HeadlessRunner {
 public:
  static constexpr float kDefaultDt = 1.0f / 60;

  explicit HeadlessRunner(World& world) : world_(&world) {}

  /// The script played into the frames of the run (none: no input).
  void SetScript(InputScript script) { player_.emplace(std::move(script)); }

  /// Called before every frame, after the script's input (the autoplay bot taps here).
  std::vector<std::function<void(World&)>> beforeFrameHooks;
  /// Called when the summary is built, to add fields (state, laps, bests …).
  std::vector<std::function<void(nlohmann::json&)>> summaryHooks;
  /// Called after the objects are hashed, to mix in the game's own values.
  std::vector<std::function<void(StateHash&)>> hashHooks;

  /// Runs up to `frames` frames of `dt` seconds. Input is rebuilt for every
  /// frame from the script. A quit request (from the script or the game) ends
  /// the run before the next frame, and the application quits (Finish).
  /// Returns the frames run so far.
  int64_t Run(int64_t frames, float dt = kDefaultDt);
  /// Ends the application as a closed window does: World::ApplicationQuit,
  /// once, however often it is called.
  void Finish();

  /// Frames run so far, and whether a quit request ended the run.
  int64_t framesRun() const { return framesRun_; }
  bool quit() const { return quit_; }

  /// The summary object: frames, time, scene, quit, hash and the hooks' fields.
  nlohmann::json Summary() const;
  /// The state hash alone (objects, then the hooks' values).
  StateHash Hash() const;

 private:
  World* world_;
  std::optional<ScriptPlayer> player_;
  int64_t framesRun_ = 0;
  bool quit_ = false;
  bool finished_ = false;
};

}  // namespace lapswap
