// A callback slot whose callback may replace or clear it while it runs: a
// call keeps the callback it started alive by a reference of its own, so
// no copy of the callable is made per call.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace lapswap {

template <class... Args>
class ReplaceableCallback {
 public:
  ReplaceableCallback() = default;
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, ReplaceableCallback>)
  ReplaceableCallback& operator=(F&& fn) {
    callback_ = std::make_shared<const std::function<void(Args...)>>(std::forward<F>(fn));
    return *this;
  }
  ReplaceableCallback& operator=(std::nullptr_t) {
    callback_.reset();
    return *this;
  }
  explicit operator bool() const { return callback_ && *callback_; }
  /// Calls the callback set now, if any.
  void operator()(Args... args) const {
    if (const auto running = callback_; running && *running) (*running)(std::forward<Args>(args)...);
  }

 private:
  std::shared_ptr<const std::function<void(Args...)>> callback_;
};

}  // namespace lapswap
