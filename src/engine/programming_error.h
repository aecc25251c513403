// A caller's programming error (an index past the end, a value outside its
// enumeration) stops the program with a message. Unlike assert it is kept in
// every build, so a release build never reads past an array. Input from
// outside (files, the command line, the network) is never one: it gets a
// Result (engine/result.h).
#pragma once

#include <string>

namespace lapswap {

/// Writes "lapswap: programming error: " and `message` to standard error and
/// aborts. Called only where the caller broke a documented precondition.
[[noreturn]] void ProgrammingError(const std::string& message);

}  // namespace lapswap
