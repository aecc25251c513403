// The game's window, on the desktop or as a browser page's canvas: opens SDL
// (video; sound and controllers once the first screen is up, which needs
// neither) and runs the main loop on the measured frame
// time, each turn mapping input, running a world frame, mirroring audio and
// drawing, until the window closes, the game quits or a frame limit is
// reached. The loop itself belongs to the host (see host.h): the desktop
// calls Step in a loop, a page from its animation frames.
// One SdlApp at a time (SDL is process-wide).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include <vector>

#include "engine/audio_clip.h"
#include "engine/result.h"
#include "engine/sprite.h"
#include "platform/sdl/splash.h"

namespace lapswap {

class World;

struct SdlWindowOptions {
  int width = 540;  ///< window size in window coordinates (points)
  int height = 960;
  bool fullscreen = false;  ///< start in desktop fullscreen
  int64_t maxFrames = -1;   ///< stop after this many world frames; -1: no limit
  /// Shown as soon as the window opens, until the first scene has started.
  SplashLook splash;
  /// The window's icon (none: the system's).
  SpritePtr icon;
  /// Sounds rendered one a frame once the first screen is up (with a sound
  /// device only), so that their first play does not render them in its frame.
  std::vector<AudioClipPtr> soundsAhead;
  /// Adds the game's fields to a summary of the running world (scene,
  /// state, laps, bests ...), for hosts that report it (a page's test hooks).
  std::function<void(World&, nlohmann::json&)> describe;
};

class SdlApp {
 public:
  /// Longest frame time handed to the world; longer stalls are cut to this.
  static constexpr double kMaxFrameSeconds = 0.25;

  /// Opens the window. A failure is one line for the user, e.g. "lapswap: no
  /// display found; use --headless or --screenshot FILE.png" (the caller
  /// prints it and exits 1).
  static Result<std::unique_ptr<SdlApp>> Open(const SdlWindowOptions& options);
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;
  ~SdlApp();

  /// Connects the host's services to the world and runs the host's main loop
  /// of Steps. On the desktop it returns once the window is closed,
  /// world.app.quitRequested() or options.maxFrames, after End(), with the
  /// process exit code (0); a page runs it from its animation frames and
  /// this call does not return.
  int Run(World& world, const std::function<void(World&)>& beforeFrame);

  /// The main loop's pieces, for the hosts' loops. Begin starts a run of
  /// `world` (the screen fitted to the window, window events watched).
  void Begin(World& world, std::function<void(World&)> beforeFrame);
  /// One turn: the pending events, then, unless paused, world.input,
  /// `beforeFrame(world)` (may be empty), world.Frame(dt), audio, drawing and
  /// present. False once the loop should end.
  bool Step();
  /// Ends the run: world.ApplicationQuit() once.
  void End();
  /// True while the window is minimised, hidden or in the background; Step
  /// runs no frame then.
  bool paused() const;
  /// Waits up to `ms` for an event and takes it (the desktop, while paused).
  void WaitForEvent(int ms);
  /// Sleeps as needed so frames are no faster than the display, nor than the
  /// world's target frame rate (the desktop; a page's frames pace themselves).
  void PaceFrame();

  /// The world of the running loop (nullptr outside Begin..End) and the
  /// options the window was opened with, for the host.
  World* world() const;
  const SdlWindowOptions& options() const;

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
