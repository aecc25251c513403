/*
 * Prints what a save file loads as, or writes a new one from options. RunSaveTool picks the
 * command by its first argument. Show loads the file and prints the result through
 * LoadResultToJson; New sets up a default record, hands each name and value to ApplyOption, and
 * saves once after the last one. ApplyOption returns its complaint as an Error, which New prints
 * with the usage text, so a rejected option ends the run before anything is saved.
 */
#include "data/save_tool.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/result.h"

namespace lapswap {
namespace {

constexpr const char* kUsage =
    "usage: save show FILE | save new FILE [--track-best I=N]... [--legacy-score N] [--last-track N] "
    "[--audio on|off] [--music on|off] [--sounds on|off] [--auto-sign-in on|off] [--dont-ask-rate on|off] "
    "[--dont-rate-again on|off]";

constexpr int kExitOk = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitBadArguments = 2;

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12x" converts to 12 but stops at the x and is refused, and
  // "3000000000" fails as out of range for 32 bits.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<bool> ParseSwitch(std::string_view text) {
  if (text == "on") return true;
  if (text == "off") return false;
  return std::nullopt;
}

int BadArguments(std::ostream& err, const std::string& message) {
  err << "save: " << message << "\n" << kUsage << "\n";
  return kExitBadArguments;
}

int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The count includes the command word itself, so "show FILE" makes two.
  if (args.size() != 2) return BadArguments(err, "show takes exactly one FILE");
  SaveFile file(args[1]);
  // Falling back to defaults still exits 0; the "source" and "valid" fields of the JSON tell the
  // caller what happened.
  out << LoadResultToJson(file.Load()).dump() << "\n";
  return kExitOk;
}

// Applies one "--name value" option to a fresh record, or says what is wrong with it.
Result<void> ApplyOption(const std::string& name, const std::string& value, GamePrefs& prefs) {
  // Both sub-records are dereferenced unchecked, so the caller must have initialized `prefs`
  // first.
  SettingsPrefs& settings = *prefs.Settings;
  PlayerData& player = *prefs.Player;
  if (name == "--track-best") {
    auto eq = value.find('=');
    auto index = ParseInt32(std::string_view(value).substr(0, eq));
    // "2=-50" gives index 2 and best -50. Without '=' the index takes the whole text, and `best`
    // must be forced empty here, since npos + 1 wraps to 0 and would parse the same text again.
    auto best = eq == std::string::npos ? std::nullopt : ParseInt32(std::string_view(value).substr(eq + 1));
    if (!index || !best) return Error{"--track-best wants I=N with integers, got \"" + value + "\""};
    // Tracks count from 0 here, while --last-track below counts from 1.
    if (*index < 0 || *index >= PlayerData::kTrackCount) return Error{"--track-best index must be 0 to 3"};
    player.SetTrackScore(*index, *best);
    return {};
  }
  if (name == "--legacy-score" || name == "--last-track") {
    auto number = ParseInt32(value);
    if (!number) return Error{name + " wants an integer, got \"" + value + "\""};
    if (name == "--legacy-score") {
      player.StoreScore(*number);
    } else {
      if (*number < 1 || *number > 4) return Error{"--last-track must be 1 to 4"};
      prefs.LastSelectedTrack = *number;
    }
    return {};
  }
  // Names left at this point are switches or unknown; an unknown one is reported only once its
  // value has parsed as on or off.
  auto state = ParseSwitch(value);
  if (!state) return Error{name + " wants on or off, got \"" + value + "\""};
  if (name == "--audio") {
    settings.SetAudio(*state);
  } else if (name == "--music") {
    // Music and sounds can only be flipped, so the flip happens only when the state differs;
    // giving "--music on" twice leaves it on.
    if (settings.MusicOn() != *state) settings.ToggleMusic();
  } else if (name == "--sounds") {
    if (settings.SoundsOn() != *state) settings.ToggleSounds();
  } else if (name == "--auto-sign-in") {
    settings.SetAutoSignIn(*state);
  } else if (name == "--dont-ask-rate") {
    settings.SetDontAskRate(*state);
  } else if (name == "--dont-rate-again") {
    player.SetDontRateAgain(*state);
  } else {
    return Error{"unknown option " + name};
  }
  return {};
}

int New(const std::vector<std::string>& args, std::ostream& err) {
  // A leading "--" means the file name was forgotten; accepting it would create a file named after
  // an option.
  if (args.size() < 2 || args[1].starts_with("--")) return BadArguments(err, "new needs a FILE");
  GamePrefs prefs;
  prefs.InitializeData();
  // Options come in pairs from the third argument on, applied in the order given, and a name at
  // the very end has no value to go with it.
  for (std::size_t i = 2; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return BadArguments(err, args[i] + " needs a value");
    if (Result<void> applied = ApplyOption(args[i], args[i + 1], prefs); !applied)
      return BadArguments(err, applied.ErrorMessage());
  }
  SaveFile file(args[1]);
  if (!file.Save(prefs)) {
    err << "save: cannot write " << args[1] << "\n";
    return kExitWriteFailed;
  }
  return kExitOk;
}

}  // namespace

// The result must carry a record with both its settings and player parts, as all three are
// dereferenced unchecked.
nlohmann::json LoadResultToJson(const LoadResult& result) {
  const GamePrefs& prefs = *result.prefs;
  const SettingsPrefs& settings = *prefs.Settings;
  const PlayerData& player = *prefs.Player;
  nlohmann::json trackScores = nlohmann::json::array();
  for (std::int32_t i = 0; i < PlayerData::kTrackCount; ++i) trackScores.push_back(player.GetTrackScore(i));
  // nlohmann::json turns a braced list into an object only if each element is a pair starting with
  // a string; one entry of another shape would make it an array.
  return {
      {"source", result.source == LoadSource::File ? "file" : "defaults"},
      {"valid", prefs.Valid()},
      {"fileVersion", prefs.FileVersion()},
      {"lastSelectedTrack", prefs.LastSelectedTrack},
      {"settings",
       {{"valid", settings.Valid()},
        {"fileVersion", settings.FileVersion()},
        {"audioOn", settings.AudioOn()},
        {"musicOn", settings.MusicOn()},
        {"soundsOn", settings.SoundsOn()},
        {"autoSignIn", settings.AutoSignIn()},
        {"dontAskRate", settings.DontAskRate()}}},
      {"player",
       {{"valid", player.Valid()},
        {"fileVersion", player.FileVersion()},
        {"dontRateAgain", player.DontRateAgain()},
        {"score", player.Score()},
        {"trackScores", trackScores},
        {"total", player.TotalScore()}}},
  };
}

int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return BadArguments(err, "missing command");
  if (args[0] == "show") return Show(args, out, err);
  if (args[0] == "new") return New(args, err);
  return BadArguments(err, "unknown command " + args[0]);
}

}  // namespace lapswap
