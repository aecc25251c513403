// An input script written inline in a test; a line that does not parse fails
// the test with the parser's message and leaves an empty script.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/null/input_script.h"

namespace lapswap {

inline InputScript Script(const std::string& text) {
  Result<InputScript> s = ParseInputScript(text);
  EXPECT_TRUE(s) << s.ErrorMessage();
  return s ? *s : InputScript{};
}

}  // namespace lapswap
