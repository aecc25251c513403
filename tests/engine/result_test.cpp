/*
 * Drives Result through two small producers, Parse returning a unique_ptr and Check returning void
 * on top of it, to pin how values move out and messages pass on.
 */
#include "engine/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lapswap {
namespace {

Result<std::unique_ptr<int>> Parse(const std::string& text) {
  if (text.empty()) return Error{"empty text"};
  return std::make_unique<int>(static_cast<int>(text.size()));
}

Result<void> Check(const std::string& text) {
  Result<std::unique_ptr<int>> parsed = Parse(text);
  // The two Result types differ, so the error is rebuilt from its message with a prefix.
  if (!parsed) return Error{"check: " + parsed.ErrorMessage()};
  return {};
}

TEST(Result, HoldsAMoveOnlyValueOrTheMessage) {
  Result<std::unique_ptr<int>> parsed = Parse("abc");
  ASSERT_TRUE(parsed);
  // A unique_ptr cannot be copied, so the Result is moved before it is dereferenced.
  std::unique_ptr<int> value = *std::move(parsed);
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, 3);

  Result<std::unique_ptr<int>> failed = Parse("");
  EXPECT_FALSE(failed.Ok());
  EXPECT_EQ(failed.ErrorMessage(), "empty text");
}

TEST(Result, VoidSucceedsByDefaultAndPassesAMessageOn) {
  EXPECT_TRUE(Check("x"));
  Result<void> failed = Check("");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.ErrorMessage(), "check: empty text");
}

}  // namespace
}  // namespace lapswap
