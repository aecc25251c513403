/*
 * Turns the program's arguments into one checked CommandLine or a one-line error. ParseCommandLine
 * has CLI11 store paths straight in the result and the values that need checking as text in
 * RawValues; CheckValues, CheckServices and CheckReaction convert those texts, and LoadScript
 * reads the input script last. The order matters: dt must be known before seconds become frames,
 * and a given frame count before the defaults are filled in. Help, version and the save tool
 * return before these checks.
 */
#include "platform/null/command_line.h"

#include <CLI/CLI.hpp>
#include <cmath>

#include "engine/file_util.h"
#include "engine/number_text.h"
#include "platform/null/headless_runner.h"

namespace lapswap {
namespace {
constexpr const char* kVersionLine = "lapswap 3.0.0";
/// Runs longer than this many frames are refused as a typing error.
constexpr double kMaxFrames = 1e12;
/// Largest frame step accepted: one second.
constexpr float kMaxDt = 1;

// Values are taken as text and checked here, so every refusal reads the same
// and no conversion wraps ("--seed -1" is an error, not 2^64 - 1).
struct RawValues {
  // An empty seed, dt, frames, seconds or size counts as not given; for the other three the
  // option's count decides.
  std::string seed, dt, frames, seconds, size, race, services, reaction;
};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Converts the texts in order and stops at the first bad one. A field of the options is written
// only after its text has passed, so an option that was not given keeps its default.
Result<void> CheckValues(const RawValues& raw, CommandLine& o) {
  if (!raw.seed.empty()) {
    uint64_t seed;
    if (!ParseNumberText(raw.seed, seed))
      return Error{"--seed: expected a whole number from 0 to 2^64-1, got " + Quote(raw.seed)};
    o.seed = seed;
  }
  // Comes before --seconds, which divides by the dt set here.
  if (!raw.dt.empty()) {
    float dt;
    // The finite test is needed for NaN, which would pass both range tests because comparisons
    // with it are false.
    if (!ParseNumberText(raw.dt, dt) || !std::isfinite(dt) || dt <= 0 || dt > kMaxDt)
      return Error{"--dt: expected seconds per frame above 0 and at most 1, got " + Quote(raw.dt)};
    o.dt = dt;
  }
  if (!raw.frames.empty()) {
    int64_t frames;
    if (!ParseNumberText(raw.frames, frames) || frames < 0 || frames > kMaxFrames)
      return Error{"--frames: expected a whole number of frames, 0 or more, got " + Quote(raw.frames)};
    o.frames = frames;
  }
  if (!raw.seconds.empty()) {
    double seconds;
    // The limit is on the resulting frames, not on the seconds: 1000000 seconds at a dt of
    // 0.0000001 would be about 1e13 frames and is refused.
    if (!ParseNumberText(raw.seconds, seconds) || !std::isfinite(seconds) || seconds < 0 || seconds / o.dt > kMaxFrames)
      return Error{"--seconds: expected a duration in seconds, 0 or more, got " + Quote(raw.seconds)};
    o.frames = std::max<int64_t>(0, FramesForSeconds(seconds, o.dt));
  }
  if (!raw.size.empty()) {
    // Splits at the first x: "540x960" gives 540 and 960, while a second x would stay in the
    // height's text.
    size_t x = raw.size.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseNumberText(raw.size.substr(0, x), w) ||
        !ParseNumberText(raw.size.substr(x + 1), h) || w < 1 || h < 1 || w > CommandLine::kMaxSide ||
        h > CommandLine::kMaxSide)
      return Error{"--size: expected WIDTHxHEIGHT in pixels, each from 1 to 16384, got " + Quote(raw.size)};
    o.width = w;
    o.height = h;
    o.sizeGiven = true;
  }
  return {};
}

// Adds the option's name to the error, which ParseServicesChoice leaves out, and records that the
// choice was made on the command line.
Result<void> CheckServices(const std::string& text, CommandLine& o) {
  Result<ServicesTarget> target = ParseServicesChoice(text);
  if (!target) return Error{"--services: " + target.ErrorMessage()};
  o.services = target->choice;
  o.servicesUrl = target->url;
  o.servicesGiven = true;
  return {};
}

// Called only when the option was given, so setting autoplay here is what makes the reaction time
// imply --autoplay, even for 0 seconds.
Result<void> CheckReaction(const std::string& text, CommandLine& o) {
  float reaction;
  if (!ParseNumberText(text, reaction) || !std::isfinite(reaction) || reaction < 0 ||
      reaction > CommandLine::kMaxReaction)
    return Error{"--autoplay-reaction: expected seconds from 0 to 5, got " + Quote(text)};
  o.autoplay = true;
  o.autoplayReaction = reaction;
  return {};
}

// Without a path the script stays unset. A file that cannot be read is reported under the option's
// name, a script that cannot be parsed under the file's name followed by the parser's message.
Result<void> LoadScript(CommandLine& o) {
  if (o.inputPath.empty()) return {};
  Result<std::string> text = ReadWholeFile(o.inputPath);
  if (!text) return Error{"--input: cannot read " + Quote(o.inputPath)};
  Result<InputScript> script = ParseInputScript(*text);
  if (!script) return Error{o.inputPath + ": " + script.ErrorMessage()};
  o.script = *std::move(script);
  return {};
}

}  // namespace

// The match is exact and case-sensitive. The address is returned as written, and for local and
// offline it is empty.
Result<ServicesTarget> ParseServicesChoice(const std::string& text) {
  if (text == "local" || text == "offline")
    return ServicesTarget{text == "local" ? ServicesChoice::Local : ServicesChoice::Offline, ""};
  const Error refused{"expected local, offline or online=URL (http:// or https://), got " + Quote(text)};
  const std::string prefix = "online=";
  if (text.rfind(prefix, 0) != 0) return refused;
  std::string address = text.substr(prefix.size());
  bool scheme = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
  size_t host = address.find("://") + 3;
  if (!scheme || host >= address.size() || address.size() > 2048) return refused;
  // Refuses spaces, control characters and bytes outside ASCII, so such characters must already be
  // percent-encoded.
  for (unsigned char c : address)
    if (c <= ' ' || c >= 0x7f) return refused;
  return ServicesTarget{ServicesChoice::Online, address};
}

namespace {
// Each failure of ParseCommandLine passes through here to get the program's name in front.
Error Fail(const std::string& message) {
  // A message always stays on one line, whatever a file name holds.
  std::string line = "lapswap: " + message;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return Error{line};
}

/// The options of a run that only prints `text`.
CommandLine Print(std::string text) {
  CommandLine o;
  o.mode = RunMode::Print;
  o.printText = std::move(text);
  return o;
}
}  // namespace

// Works in two stages: CLI11 settles which options were given and whether they may be combined,
// then the values are checked and converted. The first failure ends the call, so one message is
// returned even when several values are wrong.
Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine o;
  RawValues raw;
  bool headless = false;
  bool checkLayoutFlag = false;

  CLI::App app{"LapSwap: a one-button arcade racer. Tap to change lanes; don't touch the others.", "lapswap"};
  app.set_help_flag("--help", "Print this help and exit");
  app.set_version_flag("--version", kVersionLine, "Print the version and exit");
  auto* headlessFlag =
      app.add_flag("--headless", headless,
                   "Run without a window or sound, as fast as possible, and print a one-line JSON summary");
  auto* screenshot =
      app.add_option("--screenshot", o.screenshotPath,
                     "Render offscreen after --frames frames (default 1) and write a PNG; needs no display")
          ->type_name("FILE.png");
  auto* checkLayout = app.add_flag("--check-layout", checkLayoutFlag,
                                   "Run without a window like --headless, then print the layout problems of the screen "
                                   "shown as a JSON list (exit 1 when there are any)");
  auto* input = app.add_option("--input", o.inputPath, "Play an input script: one \"FRAME ACTION [ARGS]\" per line")
                    ->type_name("FILE");
  auto* trace = app.add_option("--trace", o.tracePath, "Write the run's events as JSON lines")->type_name("FILE");
  app.add_flag("--trace-positions", o.tracePositions,
               "Add a \"pos\" event to the trace for every frame of a run: the runner's and each opponent's [t, lane]")
      ->needs(trace);
  app.add_option("--seed", raw.seed, "Seed of the random generator (headless and screenshot runs default to 1)")
      ->type_name("N");
  app.add_option("--dt", raw.dt, "Seconds per frame in headless and screenshot runs (default 1/60)")
      ->type_name("SECONDS");
  auto* frames = app.add_option("--frames", raw.frames, "Frames to run (a window closes after them)")->type_name("N");
  auto* seconds = app.add_option("--seconds", raw.seconds,
                                 "Seconds of game time to run: ceil(S / dt) frames (headless default 10)")
                      ->type_name("S");
  app.add_option("--size", raw.size, "Screen size in pixels (default 540x960)")->type_name("WxH");
  auto* dataDir =
      app.add_option(
             "--data-dir", o.dataDir,
             "Directory of the save file and preferences (default $XDG_DATA_HOME/lapswap or ~/.local/share/lapswap)")
          ->type_name("DIR");
  auto* race =
      app.add_option("--race", raw.race, "Race on track N (1 to 4) at once, without the menus")->type_name("N");
  auto* services =
      app.add_option(
             "--services", raw.services,
             "Online services: the local profile in the data directory (local, the default), none that can sign in "
             "(offline), or a LapSwap leaderboard server (online=URL); prefs.json may set \"services\" the same way")
          ->type_name("local|offline|online=URL");
  app.add_flag("--autoplay", o.autoplay,
               "Let a bot play: it changes lane when an opponent ahead is close and the other lane is clear");
  auto* reaction =
      app.add_option("--autoplay-reaction", raw.reaction,
                     "Let the bot play seeing the world SECONDS late, as a person would (0 to 5; implies --autoplay)")
          ->type_name("SECONDS");
  // The three windowless modes exclude each other in pairs, so at most one of them is set when the
  // mode is chosen below. --frames and --seconds exclude each other because both set the same
  // frame count.
  headlessFlag->excludes(screenshot);
  checkLayout->excludes(headlessFlag)->excludes(screenshot);
  frames->excludes(seconds);

  CLI::App* save = app.add_subcommand("save",
                                      "Show or write a save file: lapswap save show FILE | save new FILE [options]");
  // Everything after "save" belongs to the save tool, its own --help included.
  save->prefix_command();
  // Called without a name, this removes the help flag that the subcommand takes over from the app.
  save->set_help_flag();

  // CLI11 reads a vector of arguments from the back.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // Help and version arrive as exceptions that also derive from CLI::ParseError, so their handlers
  // must stand before the general one.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return Print(app.help());
  } catch (const CLI::CallForVersion&) {
    return Print(std::string(kVersionLine) + "\n");
  } catch (const CLI::ParseError& e) {
    return Fail(std::string(e.what()) + " (see --help)");
  }

  if (save->parsed()) {
    o.mode = RunMode::Save;
    o.saveArgs = save->remaining();
    return o;
  }
  // An empty path would otherwise pass for an option that was not given: LoadScript skips an empty
  // input path, and an empty data directory means the default place.
  for (const CLI::Option* path : {screenshot, input, trace, dataDir})
    if (path->count() && path->as<std::string>().empty())
      return Fail(path->get_name() + ": expected a path, got an empty one");
  o.mode = headless              ? RunMode::Headless
           : screenshot->count() ? RunMode::Screenshot
           : checkLayoutFlag     ? RunMode::CheckLayout
                                 : RunMode::Window;
  if (Result<void> values = CheckValues(raw, o); !values) return Fail(values.ErrorMessage());
  if (services->count())
    if (Result<void> checked = CheckServices(raw.services, o); !checked) return Fail(checked.ErrorMessage());
  if (reaction->count())
    if (Result<void> checked = CheckReaction(raw.reaction, o); !checked) return Fail(checked.ErrorMessage());
  // Fills in a count only if neither option gave one; an explicit --frames 0 is kept, since the
  // optional then holds a value. At the default dt of 1/60, the headless 10 seconds come to 600
  // frames. A window keeps no count and so has no limit.
  if (!o.frames) {
    if (o.mode == RunMode::Headless)
      o.frames = FramesForSeconds(CommandLine::kDefaultHeadlessSeconds, o.dt);
    else if (o.mode == RunMode::Screenshot || o.mode == RunMode::CheckLayout)
      o.frames = 1;
  }
  if (race->count()) {
    int track = 0;
    if (!ParseNumberText(raw.race, track) || track < 1 || track > 4)
      return Fail("--race: expected a track number from 1 to 4, got " + Quote(raw.race));
    o.race = track;
  }
  // Read last, so a bad option is reported before the script file is opened.
  if (Result<void> script = LoadScript(o); !script) return Fail(script.ErrorMessage());
  return o;
}

}  // namespace lapswap
