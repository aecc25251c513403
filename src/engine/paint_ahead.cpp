#include "engine/paint_ahead.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "engine/packed_pixels.h"
#include "engine/threads.h"

namespace lapswap {

/// One sprite's painting: who paints it first, and the pixels until the
/// sprite takes them, packed meanwhile: a start paints pictures that may not
/// be shown for a long while.
struct PaintAhead::Job {
  std::function<std::vector<uint32_t>()> paint;
  int width = 1;
  std::mutex mutex;
  std::condition_variable done;
  enum class State { Waiting, Painting, Painted, Taken } state = State::Waiting;
  PackedPixels pixels;

  /// Paints here unless someone has begun.
  void PaintIfWaiting() {
    {
      std::lock_guard lock(mutex);
      if (state != State::Waiting) return;
      state = State::Painting;
    }
    PackedPixels painted(paint(), width);
    std::lock_guard lock(mutex);
    pixels = std::move(painted);
    state = State::Painted;
    done.notify_all();
  }
  /// The pixels for the sprite: waited for, or painted here when not begun (or already taken once).
  std::vector<uint32_t> Take() {
    if (std::optional<PackedPixels> ahead = TakePaintedAhead()) return ahead->Unpack();
    // Painted here, for the sprite at once: nothing to hold packed.
    return paint();
  }
  /// The same, handed over packed: never unpacked whole on the way.
  PackedPixels TakePacked() {
    if (std::optional<PackedPixels> ahead = TakePaintedAhead()) return std::move(*ahead);
    return PackedPixels(paint(), width);
  }

 private:
  /// The pixels painted ahead, waited for if being painted; none when they
  /// are to be painted where they are asked for. Either way they are taken.
  std::optional<PackedPixels> TakePaintedAhead() {
    std::unique_lock lock(mutex);
    const bool ahead = state != State::Waiting && state != State::Taken;
    if (ahead) done.wait(lock, [this] { return state == State::Painted; });
    state = State::Taken;
    if (!ahead) return std::nullopt;
    std::optional<PackedPixels> taken = std::move(pixels);
    pixels = {};
    return taken;
  }
};

PaintAhead::PaintAhead(const std::vector<SpritePtr>& sprites) : stop_(std::make_shared<std::atomic<bool>>(false)) {
  if (!kHaveThreads) return;
  for (const SpritePtr& s : sprites) {
    if (!s || !s->paint || !s->pixels.empty()) continue;
    auto job = std::make_shared<Job>();
    job->paint = s->paint;
    job->width = s->width;
    // The sprite asks the job from now on; the job keeps the original painter.
    s->paint = [job] { return job->Take(); };
    s->paintPacked = [job] { return job->TakePacked(); };
    jobs_.push_back(std::move(job));
  }
  thread_ = std::thread([jobs = jobs_, stop = stop_] {
    for (const auto& job : jobs) {
      if (*stop) return;
      job->PaintIfWaiting();
    }
  });
}

PaintAhead::~PaintAhead() {
  *stop_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace lapswap
