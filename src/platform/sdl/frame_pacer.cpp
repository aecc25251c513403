/*
 * Measures each frame from start to start and, when a period applies, sleeps until a deadline
 * counted from that same start, so the frame's own work shortens the sleep instead of adding to
 * it.
 */
#include "platform/sdl/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace lapswap {

FramePacer::FramePacer(int displayHz, bool vsync)
    : displayPeriod_(1.0 / (displayHz > 0 ? displayHz : 60)), vsync_(vsync) {}

double FramePacer::BeginFrame() {
  Clock::time_point now = Clock::now();
  double dt = started_ ? std::chrono::duration<double>(now - frameStart_).count() : displayPeriod_;
  if (started_ && vsync_) {
    // At 60 Hz a frame under about 8.3 ms counts as fast; a single slower one starts the count
    // again.
    fastFrames_ = dt < displayPeriod_ * 0.5 ? fastFrames_ + 1 : 0;
    if (fastFrames_ >= kFastFramesBeforeFallback) vsync_ = false;
  }
  frameStart_ = now;
  started_ = true;
  return dt;
}

void FramePacer::EndFrame(int targetFrameRate) {
  double period = vsync_ ? 0 : displayPeriod_;
  // The longer period wins: at 60 Hz without vsync, a target of 30 gives 33.3 ms, a target of 120
  // still 16.7 ms.
  if (targetFrameRate > 0) period = std::max(period, 1.0 / targetFrameRate);
  if (period <= 0) return;
  std::this_thread::sleep_until(frameStart_ +
                                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period)));
}

}  // namespace lapswap
