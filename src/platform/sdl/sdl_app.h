// The desktop window: opens SDL (video, audio, controllers), runs the frame
// loop on the measured frame time, maps input, mirrors audio and draws the
// world until the window closes, the game quits or a frame limit is reached.
// One SdlApp at a time (SDL is process-wide).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/splash.h"

namespace lapswap {

class World;

struct SdlWindowOptions {
  int width = 540;   ///< window size in window coordinates (points)
  int height = 960;
  bool fullscreen = false;  ///< start in desktop fullscreen
  int64_t maxFrames = -1;   ///< stop after this many world frames; -1: no limit
  /// Shown as soon as the window opens, until the first scene has started.
  SplashLook splash;
};

class SdlApp {
 public:
  /// Longest frame time handed to the world; longer stalls are cut to this.
  static constexpr double kMaxFrameSeconds = 0.25;

  /// Opens the window. On failure returns nullptr and sets `error` to one
  /// line for the user, e.g. "lapswap: no display found; use --headless or
  /// --screenshot FILE.png" (the caller prints it and exits 1).
  static std::unique_ptr<SdlApp> Open(const SdlWindowOptions& options, std::string* error);
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;
  ~SdlApp();

  /// Runs frames until the window is closed, world.app.quitRequested() or
  /// options.maxFrames; then calls world.ApplicationQuit() once. Each frame:
  /// events, world.input, `beforeFrame(world)` (may be empty), world.Frame(dt),
  /// audio, drawing, present. Returns the process exit code (0).
  int Run(World& world, const std::function<void(World&)>& beforeFrame);

  /// The windowed size in window coordinates (the last one before any
  /// fullscreen) and whether the window was fullscreen when Run ended, for
  /// remembering in the preferences.
  int windowWidth() const;
  int windowHeight() const;
  bool fullscreen() const;
  /// World frames the last Run ran.
  int64_t framesRun() const;

 private:
  class Impl;
  explicit SdlApp(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lapswap
