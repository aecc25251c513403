/*
 * Prints the message to standard error, flushes it and aborts, never returning.
 */
#include "engine/programming_error.h"

#include <cstdio>
#include <cstdlib>

namespace lapswap {

void ProgrammingError(const std::string& message) {
  std::fprintf(stderr, "lapswap: programming error: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace lapswap
