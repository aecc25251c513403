#include "platform/null/command_line.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lapswap {
namespace {

std::string WriteTemp(const std::string& name, const std::string& text) {
  std::string path = testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(CommandLine, DefaultsOpenAWindowWithoutAFrameLimit) {
  CommandLineResult r = ParseCommandLine({});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->mode, RunMode::Window);
  EXPECT_FALSE(r.options->frames);
  EXPECT_FALSE(r.options->seed);
  EXPECT_FLOAT_EQ(r.options->dt, 1.0f / 60);
  EXPECT_EQ(r.options->width, 540);
  EXPECT_EQ(r.options->height, 960);
  EXPECT_EQ(r.options->services, ServicesChoice::Local);
}

TEST(CommandLine, CheckLayoutIsARunModeOfItsOwn) {
  CommandLineResult r = ParseCommandLine({"--check-layout", "--size", "1280x720"});
  ASSERT_TRUE(r.options) << r.message;
  EXPECT_EQ(r.options->mode, RunMode::CheckLayout);
  EXPECT_EQ(r.options->width, 1280);
}

TEST(CommandLine, ServicesNameTheClient) {
  EXPECT_EQ(ParseCommandLine({"--services", "local"}).options->services, ServicesChoice::Local);
  EXPECT_EQ(ParseCommandLine({"--services", "offline"}).options->services, ServicesChoice::Offline);
}

TEST(CommandLine, HeadlessRunTakesEveryValue) {
  CommandLineResult r = ParseCommandLine({"--headless", "--frames", "600", "--seed", "7", "--dt", "0.02", "--size",
                                          "1080x1920", "--data-dir", "/tmp/x", "--trace", "t.jsonl"});
  ASSERT_TRUE(r.options) << r.message;
  const CommandLine& o = *r.options;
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
  const CommandLine perfect = *ParseCommandLine({"--autoplay"}).options;
  EXPECT_TRUE(perfect.autoplay);
  EXPECT_EQ(perfect.autoplayReaction, 0);
  EXPECT_FALSE(perfect.tracePositions);
  // A reaction time is a bot of its own: no --autoplay needed.
  const CommandLine late = *ParseCommandLine({"--autoplay-reaction", "0.25"}).options;
  EXPECT_TRUE(late.autoplay);
  EXPECT_FLOAT_EQ(late.autoplayReaction, 0.25f);
  EXPECT_TRUE(ParseCommandLine({"--trace", "t.jsonl", "--trace-positions"}).options->tracePositions);
}

TEST(CommandLine, FrameBudgetFollowsModeSecondsAndDt) {
  struct Case {
    std::vector<std::string> args;
    int64_t frames;
  };
  const Case cases[] = {
      {{"--headless"}, 600},                                  // 10 s at 1/60
      {{"--headless", "--seconds", "10"}, 600},               // no extra frame from float noise
      {{"--headless", "--seconds", "1", "--dt", "0.3"}, 4},   // ceil(3.33)
      {{"--headless", "--dt", "0.02", "--seconds", "1"}, 50}, // order of options does not matter
      {{"--headless", "--frames", "0"}, 0},
      {{"--screenshot", "a.png"}, 1},
      {{"--screenshot", "a.png", "--frames", "30"}, 30},
      {{"--check-layout"}, 1},
      {{"--check-layout", "--frames", "90"}, 90},
      {{"--frames", "5"}, 5},
  };
  for (const Case& c : cases) {
    CommandLineResult r = ParseCommandLine(c.args);
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(r.options->frames, c.frames) << c.args.back();
  }
}

TEST(CommandLine, BadOptionsExitTwoWithOneLineNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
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
    CommandLineResult r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_EQ(r.exitCode, 2) << c.args[0];
    EXPECT_NE(r.message.find(c.named), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
  }
}

TEST(CommandLine, BadScriptLineExitsTwoNamingTheLine) {
  std::string path = WriteTemp("bad_script.txt", "# warm up\n10 tap\n20 jump\n");
  CommandLineResult r = ParseCommandLine({"--headless", "--input", path});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.message.find("input script line 3"), std::string::npos) << r.message;
  EXPECT_EQ(r.message.find('\n'), std::string::npos);
}

TEST(CommandLine, InputScriptIsReadAndParsed) {
  std::string path = WriteTemp("good_script.txt", "5 tap\n9 click PlayGameBtn\n");
  CommandLineResult r = ParseCommandLine({"--headless", "--input", path});
  ASSERT_TRUE(r.options) << r.message;
  ASSERT_TRUE(r.options->script);
  ASSERT_EQ(r.options->script->events.size(), 2u);
  EXPECT_EQ(r.options->script->events[1].name, "PlayGameBtn");
}

TEST(CommandLine, HelpAndVersionExitZeroWithTheirText) {
  CommandLineResult version = ParseCommandLine({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.message, "lapswap 3.0.0\n");

  CommandLineResult help = ParseCommandLine({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--screenshot", "--check-layout", "--input", "--trace", "--seed", "--dt",
                             "--frames", "--seconds", "--size", "--data-dir", "--trace-positions", "--autoplay-reaction",
                             "save"})
    EXPECT_NE(help.message.find(option), std::string::npos) << option;
}

TEST(CommandLine, SaveHandsEveryLaterArgumentToTheSaveTool) {
  CommandLineResult r = ParseCommandLine({"save", "new", "f.dat", "--track", "2", "--help"});
  ASSERT_TRUE(r.options) << r.message;
  EXPECT_EQ(r.options->mode, RunMode::Save);
  EXPECT_EQ(r.options->saveArgs, (std::vector<std::string>{"new", "f.dat", "--track", "2", "--help"}));
}

}  // namespace
}  // namespace lapswap
