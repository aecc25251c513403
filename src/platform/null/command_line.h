// The options of the lapswap command line, parsed and validated, with no
// knowledge of the game: the app turns them into a run.
//   lapswap [--headless | --screenshot FILE.png | --check-layout] [--input FILE]
//           [--trace FILE [--trace-positions]] [--seed N] [--dt SECONDS]
//           [--frames N | --seconds S] [--size WxH] [--data-dir DIR] [--race N]
//           [--autoplay] [--autoplay-reaction SECONDS] [--services local|offline|online=URL]
//   lapswap save ARGS…      (the save-file tool)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/result.h"
#include "platform/null/input_script.h"

namespace lapswap {

/// Print: --help or --version, whose text is printed before the process exits with 0.
enum class RunMode { Window, Headless, Screenshot, CheckLayout, Save, Print };

/// The online-services client of a run: the local profile kept in the data
/// folder, one whose sign-in always fails (a player without an account), or
/// a LapSwap leaderboard server at an http or https address.
enum class ServicesChoice { Local, Offline, Online };

/// A services client and, for ServicesChoice::Online, the server's address.
struct ServicesTarget {
  ServicesChoice choice = ServicesChoice::Local;
  std::string url;
};

/// "local", "offline" or "online=URL" (URL http:// or https://); anything
/// else fails with "expected local, offline or online=URL ..., got "TEXT"".
Result<ServicesTarget> ParseServicesChoice(const std::string& text);

struct CommandLine {
  /// Seconds a headless run lasts when neither --frames nor --seconds is given.
  static constexpr double kDefaultHeadlessSeconds = 10;
  static constexpr int kMaxSide = 16384;

  RunMode mode = RunMode::Window;
  /// The help or version text of RunMode::Print.
  std::string printText;
  std::string screenshotPath;
  std::string inputPath;
  std::string tracePath;
  /// The trace also holds a "pos" event per frame of a run (--trace-positions).
  bool tracePositions = false;
  std::string dataDir;  ///< as given; empty for the default place
  std::optional<uint64_t> seed;
  float dt = 1.0f / 60;
  /// Frames to run: --frames, or ceil(--seconds / dt); headless runs default
  /// to kDefaultHeadlessSeconds, screenshots and layout checks to 1 frame, a
  /// window to no limit.
  std::optional<int64_t> frames;
  int width = 540;
  int height = 960;
  /// --size was given (a window then ignores the size it remembers).
  bool sizeGiven = false;
  /// The script read from --input.
  std::optional<InputScript> script;
  /// The arguments after "save".
  std::vector<std::string> saveArgs;

  // The race alone (--race N, N from 1 to 4) instead of the full game, and
  // the bot that plays like a good player (--autoplay), seeing the world
  // autoplayReaction seconds late (--autoplay-reaction, which implies --autoplay).
  static constexpr float kMaxReaction = 5;
  std::optional<int> race;
  bool autoplay = false;
  float autoplayReaction = 0;

  ServicesChoice services = ServicesChoice::Local;
  std::string servicesUrl;  ///< with ServicesChoice::Online
  /// --services was given (it then wins over the "services" setting in prefs.json).
  bool servicesGiven = false;
};

/// Parses `args` (without the program name), reads and parses the input
/// script, and checks every value. --help and --version give RunMode::Print
/// and their text; any bad option, value, file or script line fails with one
/// line, "lapswap: " and the option or "input script line N" first (for
/// stderr and exit code 2).
Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args);

}  // namespace lapswap
