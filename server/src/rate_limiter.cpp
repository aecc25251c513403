/*
 * Limits requests by key with token buckets that no timer refills: Allow works out, from the time
 * since the last call, what a bucket has gained. One mutex guards the whole map.
 */
#include "rate_limiter.h"

#include <algorithm>

namespace lapswap::server {
namespace {
/// Past this many keys, full buckets are forgotten: they hold no state worth keeping.
constexpr size_t kMaxKeys = 100000;
}  // namespace

bool RateLimiter::Allow(const std::string& key) {
  auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kMaxKeys) ForgetIdle(now);
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!fresh) {
    double seconds = std::chrono::duration<double>(now - b.last).count();
    // With a burst of 5 and 2 per second, 0.5 tokens left 1.5 seconds ago are now 3.5.
    b.tokens = std::min(burst_, b.tokens + seconds * perSecond_);
    b.last = now;
  }
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

void RateLimiter::ForgetIdle(std::chrono::steady_clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& entry) {
    double seconds = std::chrono::duration<double>(now - entry.second.last).count();
    return entry.second.tokens + seconds * perSecond_ >= burst_;
  });
}

}  // namespace lapswap::server
