// Link openers are real child processes: once finished, each is reaped, so
// none is left as a zombie however many links were opened.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "engine/desktop_opener.h"

namespace lapswap {
namespace {

TEST(DesktopOpener, FinishedOpenersAreReapedAndNoneIsLeft) {
  // "true" stands in for the desktop's opener: it takes the address and exits.
  DesktopOpener opener("true");
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(opener.Open("https://example.org/" + std::to_string(i)));
  // Real processes take real time to end; the frame loop asks once a frame.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (opener.ReapFinished() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(opener.ReapFinished(), 0u);
  // No child of this process is left, finished or not.
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(DesktopOpener, AProgramThatCannotStartOpensNothing) {
  DesktopOpener opener("/nonexistent/opener");
  EXPECT_FALSE(opener.Open("https://example.org/"));
  EXPECT_EQ(opener.ReapFinished(), 0u);
}

}  // namespace
}  // namespace lapswap
