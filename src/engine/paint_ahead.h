// Paints sprites on a thread of its own while the window is being opened, so
// that the first screen finds its pictures ready. Each sprite is painted once,
// by whoever comes first: a sprite the window asks for before the thread got
// to it is painted where it is asked for; one the thread is painting is
// waited for. The game's state never leaves the main thread: a sprite's paint
// function reads nothing but what it holds. Where there are no threads,
// nothing is painted ahead.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/sprite.h"

namespace lapswap {

class PaintAhead {
 public:
  /// Starts painting `sprites`, in that order. Call on the main thread before
  /// anything asks for their pixels.
  explicit PaintAhead(const std::vector<SpritePtr>& sprites);
  PaintAhead(const PaintAhead&) = delete;
  PaintAhead& operator=(const PaintAhead&) = delete;
  /// Stops after the sprite being painted; what is painted stays ready.
  ~PaintAhead();

  struct Job;

 private:
  std::vector<std::shared_ptr<Job>> jobs_;
  std::shared_ptr<std::atomic<bool>> stop_;
  std::thread thread_;
};

}  // namespace lapswap
