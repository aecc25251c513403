// A box of tasks that any thread may fill and one thread empties: how work
// done elsewhere (a network request) hands its result to a world's thread.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace lapswap {

class PostBox {
 public:
  void Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  /// Every task left so far, in order; the box is empty afterwards.
  std::vector<std::function<void()>> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(tasks_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace lapswap
