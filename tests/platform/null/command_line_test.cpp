/*
 * Checks ParseCommandLine, which turns the argument list into either a filled CommandLine or a
 * one-line error. The tests cover the defaults, the value options, the frame count worked out from
 * several options together, and the combinations that are refused. Input scripts are read during
 * parsing, so a bad script fails there as well. The save word is a case apart: what follows it is
 * passed on unparsed.
 */
#include "platform/null/command_line.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lapswap {
namespace {

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the parser opens the file. A file of the same name is overwritten.
std::string WriteTemp(const std::string& name, const std::string& text) {
  std::string path = testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(CommandLine, DefaultsOpenAWindowWithoutAFrameLimit) {
  Result<CommandLine> r = ParseCommandLine({});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mode, RunMode::Window);
  // Unset means no limit, which differs from --frames 0, a run of zero frames.
  EXPECT_FALSE(r->frames);
  EXPECT_FALSE(r->seed);
  EXPECT_FLOAT_EQ(r->dt, 1.0f / 60);
  EXPECT_EQ(r->width, 540);
  EXPECT_EQ(r->height, 960);
  EXPECT_EQ(r->services, ServicesChoice::Local);
}

TEST(CommandLine, CheckLayoutIsARunModeOfItsOwn) {
  Result<CommandLine> r = ParseCommandLine({"--check-layout", "--size", "1280x720"});
  ASSERT_TRUE(r) << r.ErrorMessage();
  EXPECT_EQ(r->mode, RunMode::CheckLayout);
  EXPECT_EQ(r->width, 1280);
}

TEST(CommandLine, ServicesNameTheClient) {
  EXPECT_EQ(ParseCommandLine({"--services", "local"})->services, ServicesChoice::Local);
  EXPECT_EQ(ParseCommandLine({"--services", "offline"})->services, ServicesChoice::Offline);
}

TEST(CommandLine, HeadlessRunTakesEveryValue) {
  Result<CommandLine> r = ParseCommandLine({"--headless", "--frames", "600", "--seed", "7", "--dt", "0.02", "--size",
                                            "1080x1920", "--data-dir", "/tmp/x", "--trace", "t.jsonl"});
  ASSERT_TRUE(r) << r.ErrorMessage();
  const CommandLine& o = *r;
  EXPECT_EQ(o.mode, RunMode::Headless);
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.tracePath, "t.jsonl");
}

TEST(CommandLine, BotAndPositionOptions) {
  const CommandLine perfect = *ParseCommandLine({"--autoplay"});
  EXPECT_TRUE(perfect.autoplay);
  // Plain --autoplay leaves the reaction time at zero: the bot without delay.
  EXPECT_EQ(perfect.autoplayReaction, 0);
  EXPECT_FALSE(perfect.tracePositions);
  // A reaction time is a bot of its own: no --autoplay needed.
  const CommandLine late = *ParseCommandLine({"--autoplay-reaction", "0.25"});
  EXPECT_TRUE(late.autoplay);
  EXPECT_FLOAT_EQ(late.autoplayReaction, 0.25f);
  // Given together with --trace because --trace-positions is refused without it.
  EXPECT_TRUE(ParseCommandLine({"--trace", "t.jsonl", "--trace-positions"})->tracePositions);
}

// An explicit --frames wins. Otherwise a headless run takes seconds / dt rounded up, with 10
// seconds as the default, while a screenshot or layout check runs one frame. The division has to
// wait until all options are read, since --dt may come before or after --seconds.
TEST(CommandLine, FrameBudgetFollowsModeSecondsAndDt) {
  struct Case {
    std::vector<std::string> args;
    int64_t frames;
  };
  // Rounding up needs some tolerance: 0.02 stored as a float is slightly below 0.02, so 1 / dt
  // lands just above 50 and a bare ceil would give 51 frames.
  const Case cases[] = {
      {{"--headless"}, 600},                                   // 10 s at 1/60
      {{"--headless", "--seconds", "10"}, 600},                // no extra frame from float noise
      {{"--headless", "--seconds", "1", "--dt", "0.3"}, 4},    // ceil(3.33)
      {{"--headless", "--dt", "0.02", "--seconds", "1"}, 50},  // order of options does not matter
      {{"--headless", "--frames", "0"}, 0},
      {{"--screenshot", "a.png"}, 1},
      {{"--screenshot", "a.png", "--frames", "30"}, 30},
      {{"--check-layout"}, 1},
      {{"--check-layout", "--frames", "90"}, 90},
      {{"--frames", "5"}, 5},
  };
  for (const Case& c : cases) {
    Result<CommandLine> r = ParseCommandLine(c.args);
    ASSERT_TRUE(r) << r.ErrorMessage();
    EXPECT_EQ(r->frames, c.frames) << c.args.back();
  }
}

// Covers unknown words, missing or malformed values, values out of range, and options that exclude
// or require one another.
TEST(CommandLine, BadOptionsFailWithOneLineNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  // Some rows guard against traps in number parsing. NaN compares false with everything, so a test
  // such as dt <= 0 alone would let it in. A seed of -1 must not wrap to a huge unsigned number,
  // and 18446744073709551616 is 2^64, one more than 64 bits can hold.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--size", "0x5"}, "--size"},
      {{"--size", "540"}, "--size"},
      {{"--size", "540x960x2"}, "--size"},
      {{"--size", "99999x960"}, "--size"},
      {{"--dt", "-1"}, "--dt"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "nan"}, "--dt"},
      {{"--dt", "2"}, "--dt"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "1.5"}, "--frames"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--frames"}, "--frames"},
      {{"--frames", "1", "--seconds", "1"}, "--frames"},
      {{"--headless", "--screenshot", "a.png"}, "--headless"},
      {{"--check-layout", "--headless"}, "--check-layout"},
      {{"--check-layout", "--screenshot", "a.png"}, "--check-layout"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--input", "/nonexistent/script.txt"}, "--input"},
      {{"--services", "online"}, "--services"},
      {{"--services", ""}, "--services"},
      {{"--autoplay-reaction", "-0.1"}, "--autoplay-reaction"},
      {{"--autoplay-reaction", "6"}, "--autoplay-reaction"},
      {{"--autoplay-reaction", "nan"}, "--autoplay-reaction"},
      {{"--autoplay-reaction", ""}, "--autoplay-reaction"},
      {{"--headless", "--trace-positions"}, "--trace-positions"},
  };
  for (const Case& c : cases) {
    Result<CommandLine> r = ParseCommandLine(c.args);
    ASSERT_FALSE(r) << c.args[0];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(r.ErrorMessage().rfind("lapswap: ", 0), 0u) << r.ErrorMessage();
    EXPECT_NE(r.ErrorMessage().find(c.named), std::string::npos) << r.ErrorMessage();
    EXPECT_EQ(r.ErrorMessage().find('\n'), std::string::npos) << r.ErrorMessage();
  }
}

TEST(CommandLine, BadScriptLineFailsNamingTheLine) {
  std::string path = WriteTemp("bad_script.txt", "# warm up\n10 tap\n20 jump\n");
  Result<CommandLine> r = ParseCommandLine({"--headless", "--input", path});
  ASSERT_FALSE(r);
  EXPECT_NE(r.ErrorMessage().find("input script line 3"), std::string::npos) << r.ErrorMessage();
  EXPECT_EQ(r.ErrorMessage().find('\n'), std::string::npos);
}

TEST(CommandLine, InputScriptIsReadAndParsed) {
  std::string path = WriteTemp("good_script.txt", "5 tap\n9 click PlayGameBtn\n");
  Result<CommandLine> r = ParseCommandLine({"--headless", "--input", path});
  ASSERT_TRUE(r) << r.ErrorMessage();
  // The parsed events are part of the result, so the file is not needed again after this call.
  ASSERT_TRUE(r->script);
  ASSERT_EQ(r->script->events.size(), 2u);
  EXPECT_EQ(r->script->events[1].name, "PlayGameBtn");
}

// Both options succeed with mode Print and carry their text in printText, leaving the printing to
// the caller.
TEST(CommandLine, HelpAndVersionOnlyPrintTheirText) {
  Result<CommandLine> version = ParseCommandLine({"--version"});
  ASSERT_TRUE(version);
  EXPECT_EQ(version->mode, RunMode::Print);
  EXPECT_EQ(version->printText, "lapswap 3.0.0\n");

  Result<CommandLine> help = ParseCommandLine({"--help"});
  ASSERT_TRUE(help);
  EXPECT_EQ(help->mode, RunMode::Print);
  // An option added to this list must also appear in the help text; save is listed without dashes
  // because it is a command.
  for (const char* option :
       {"--headless", "--screenshot", "--check-layout", "--input", "--trace", "--seed", "--dt", "--frames", "--seconds",
        "--size", "--data-dir", "--trace-positions", "--autoplay-reaction", "save"})
    EXPECT_NE(help->printText.find(option), std::string::npos) << option;
}

// The word save itself is dropped and the rest kept in order. Here --help does not switch to
// Print, and --track is not rejected as unknown, because both belong to the save tool.
TEST(CommandLine, SaveHandsEveryLaterArgumentToTheSaveTool) {
  Result<CommandLine> r = ParseCommandLine({"save", "new", "f.dat", "--track", "2", "--help"});
  ASSERT_TRUE(r) << r.ErrorMessage();
  EXPECT_EQ(r->mode, RunMode::Save);
  EXPECT_EQ(r->saveArgs, (std::vector<std::string>{"new", "f.dat", "--track", "2", "--help"}));
}

}  // namespace
}  // namespace lapswap
