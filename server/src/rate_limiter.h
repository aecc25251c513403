// Token buckets by key (a player, an address): each key may make `burst`
// requests at once and `perSecond` more every second after that.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lapswap::server {

class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}
  /// Takes one request from `key`'s bucket; false when it is empty.
  bool Allow(const std::string& key);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point last;
  };
  void ForgetIdle(std::chrono::steady_clock::time_point now);

  double perSecond_, burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace lapswap::server
