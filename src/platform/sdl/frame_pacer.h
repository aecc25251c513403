// Frame timing of the window loop: measures each frame's time and, when the
// display does not pace presents (no vsync, or a vsync that does not wait),
// sleeps to the display's rate or the world's target rate. It never spins.
#pragma once

#include <chrono>

namespace lapswap {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  /// Frames faster than half the display period this many times in a row
  /// mean the promised vsync does not wait; the pacer then sleeps itself.
  static constexpr int kFastFramesBeforeFallback = 30;

  /// `displayHz` <= 0 means unknown (60 is assumed); `vsync` whether
  /// presents are meant to wait for the display.
  FramePacer(int displayHz, bool vsync);

  /// Seconds since the previous frame started (one display period for the
  /// first frame and the first after Restart).
  double BeginFrame();
  /// Sleeps as needed so frames are no faster than the display rate, nor than
  /// `targetFrameRate` when positive.
  void EndFrame(int targetFrameRate);
  /// Forgets the last frame's time, so a pause does not count as frame time.
  void Restart() { started_ = false; }

 private:
  double displayPeriod_;
  bool vsync_;
  bool started_ = false;
  int fastFrames_ = 0;
  Clock::time_point frameStart_;
};

}  // namespace lapswap
