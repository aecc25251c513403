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
  Result<CommandLine> parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed) {
    std::cerr << parsed.ErrorMessage() << '\n';
    return 2;
  }
  CommandLine& options = *parsed;
  if (options.mode == RunMode::Print) {
    std::cout << options.printText;
    if (!options.printText.empty() && options.printText.back() != '\n') std::cout << '\n';
    return 0;
  }
  if (options.mode == RunMode::Save) return RunSaveTool(options.saveArgs, std::cout, std::cerr);
  if (!options.seed) options.seed = DefaultSeed(options.mode);

  SetLogSink([](const std::string& line) { std::cerr << line << '\n'; });
  int code = 0;
  {
    // The world's game manager owns the services client and its network
    // worker: they end with the world, here, while everything they may still
    // touch exists, not during exit.
    World world;
    if (Result<void> prepared = PrepareWorld(world, options); !prepared) {
      std::cerr << "lapswap: " << prepared.ErrorMessage() << '\n';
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
