// lapswap: the game, its headless runner, its screenshot renderer and the
// save-file tool behind one command line (see --help).
#include <iostream>
#include <string>
#include <vector>

#include "app/launch.h"
#include "data/save_tool.h"
#include "engine/file_writer.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/null/command_line.h"

int main(int argc, char** argv) {
  using namespace lapswap;
  CommandLineResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::ostream& out = parsed.exitCode == 0 ? std::cout : std::cerr;
    out << parsed.message;
    if (!parsed.message.empty() && parsed.message.back() != '\n') out << '\n';
    return parsed.exitCode;
  }
  CommandLine& options = *parsed.options;
  if (options.mode == RunMode::Save) return RunSaveTool(options.saveArgs, std::cout, std::cerr);
  if (!options.seed) options.seed = DefaultSeed(options.mode);

  SetLogSink([](const std::string& line) { std::cerr << line << '\n'; });
  int code = 0;
  {
    // The world's game manager owns the services client and its network
    // worker: they end with the world, here, while everything they may still
    // touch exists, not during exit.
    World world;
    if (auto error = PrepareWorld(world, options)) {
      std::cerr << "lapswap: " << *error << '\n';
      return 2;
    }
    switch (options.mode) {
      case RunMode::Headless:
        code = RunHeadless(world, options);
        break;
      case RunMode::Screenshot:
        code = RunScreenshot(world, options);
        break;
      case RunMode::CheckLayout:
        code = RunCheckLayout(world, options);
        break;
      default:
        code = RunWindow(world, options);
        break;
    }
  }
  // Whatever the game saved last is on disk before the process ends.
  FileWriter::Shared().Wait();
  return code;
}
