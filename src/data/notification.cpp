/*
 * Keeps callbacks in the order they were added, under handles that count up, so an old handle does
 * not match a later subscriber.
 */
#include "data/notification.h"

#include <algorithm>

namespace lapswap {

Notification::Handle Notification::Add(std::function<void()> callback) {
  Handle handle = mNextHandle++;
  mCallbacks.emplace_back(handle, std::move(callback));
  return handle;
}

bool Notification::Remove(Handle handle) {
  auto it = std::find_if(mCallbacks.begin(), mCallbacks.end(),
                         [&](const auto& entry) { return entry.first == handle; });
  if (it == mCallbacks.end()) return false;
  mCallbacks.erase(it);
  return true;
}

void Notification::Raise() const {
  // A callback removed during this round is still called, since the copy holds it.
  auto snapshot = mCallbacks;
  for (const auto& [handle, callback] : snapshot) {
    if (callback) callback();
  }
}

}  // namespace lapswap
