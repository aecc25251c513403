// The engine's diagnostic log: one line per call, kept in memory for tests and
// mirrored to standard error when a sink is set (the desktop app sets one).
// Any thread may log (the file writer does).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lapswap {

/// Appends one line to the diagnostic log.
void Log(const std::string& line);

/// A copy of the lines logged since the last ClearLog(); tests read them.
std::vector<std::string> LogLines();
void ClearLog();

/// Where lines go besides memory (nullptr: nowhere). The caller keeps the sink alive.
void SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace lapswap
