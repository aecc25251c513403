#include "engine/process_clock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace lapswap {
namespace {
double Seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9; }

/// The process's start in seconds of the boot clock, from field 22 of
/// /proc/self/stat (clock ticks since boot); negative when it cannot be read.
double StartOnBootClock() {
#if defined(__linux__)
  std::ifstream in("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The command name (field 2) may hold spaces and parentheses: count from its closing one.
  size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) return std::stod(field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
#endif
  return -1;
}
}  // namespace

double MillisecondsSinceProcessStart() {
  static const auto firstCall = std::chrono::steady_clock::now();
#if defined(__linux__)
  timespec now{};
  if (double start = StartOnBootClock(); start >= 0 && ::clock_gettime(CLOCK_BOOTTIME, &now) == 0)
    return (Seconds(now) - start) * 1000;
#endif
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstCall).count();
}

double MonotonicMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace lapswap
