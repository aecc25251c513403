// An input script written inline in a test; a line that does not parse fails
// the test with the parser's message and leaves an empty script.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/null/input_script.h"

namespace lapswap {

inline InputScript Script(const std::string& text) {
  std::string error;
  std::optional<InputScript> s = ParseInputScript(text, &error);
  EXPECT_TRUE(s) << error;
  return s.value_or(InputScript{});
}

}  // namespace lapswap
