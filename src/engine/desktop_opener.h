// Hands addresses to the desktop's opener program (xdg-open) without a shell,
// and reaps each opener once it has finished, so none is left behind as a
// zombie process while the game runs.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace lapswap {

class DesktopOpener {
 public:
  /// `program` is looked up in PATH and started with the address as its only argument.
  explicit DesktopOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

  /// Starts the opener for `url`; false (and a log line) when it cannot start.
  bool Open(const std::string& url);
  /// Collects the openers that have finished, without waiting for the others.
  /// Called once a frame. Returns how many are still running.
  size_t ReapFinished();

 private:
  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace lapswap
