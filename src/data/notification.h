// A multicast notification without arguments. Subscribers keep the handle
// Add() returns to unsubscribe; raising calls a snapshot of the callbacks, so
// a callback may add or remove subscribers while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace lapswap {

class Notification {
 public:
  using Handle = std::uint64_t;

  Handle Add(std::function<void()> callback);
  /// False when the handle is not (or no longer) subscribed.
  bool Remove(Handle handle);
  void Raise() const;
  bool Empty() const { return mCallbacks.empty(); }

 private:
  std::vector<std::pair<Handle, std::function<void()>>> mCallbacks;
  Handle mNextHandle = 1;
};

}  // namespace lapswap
