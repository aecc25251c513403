// A trace line holds the frame, the event and the fields given, a field of
// either name standing over the frame or the event.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/trace.h"

namespace lapswap {
namespace {

TEST(TraceLine, HoldsTheFrameTheEventAndTheFields) {
  struct Case {
    const char* what;
    nlohmann::json fields;
    nlohmann::json line;
  };
  const std::vector<Case> cases = {
      {"no fields", nlohmann::json::object(), {{"frame", 7}, {"event", "tap"}}},
      {"one field", {{"clip", "swap"}}, {{"frame", 7}, {"event", "tap"}, {"clip", "swap"}}},
      {"a field named frame", {{"frame", "own"}, {"n", 2}}, {{"frame", "own"}, {"event", "tap"}, {"n", 2}}},
      {"a field named event", {{"event", 3}}, {{"frame", 7}, {"event", 3}}},
      {"not an object", nlohmann::json::array({1, 2}), {{"frame", 7}, {"event", "tap"}}},
      {"null", nullptr, {{"frame", 7}, {"event", "tap"}}},
  };
  const int64_t frame = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Trace trace;
    trace.SetFrameSource(&frame);
    trace.Emit("tap", c.fields);
    ASSERT_EQ(trace.recent().size(), 1u);
    EXPECT_EQ(trace.recent().back(), c.line);
    EXPECT_EQ(trace.recent().back().dump(), c.line.dump());
  }
}

}  // namespace
}  // namespace lapswap
