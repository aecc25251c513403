/*
 * Turns script text into events ordered by frame. Each line loses its comment and is split at
 * whitespace; the first word is the frame, the second picks the action and how many arguments must
 * follow. The first bad line ends the parse with an error, so the caller gets a complete script or
 * none.
 */
#include "platform/null/input_script.h"

#include <algorithm>
#include <sstream>

#include "engine/key_map.h"
#include "engine/number_text.h"

namespace lapswap {
namespace {
bool ParseInt(const std::string& s, int64_t& out) { return ParseNumberText(s, out); }
// Both comparisons are false for NaN, so it is refused along with negative numbers and anything
// from a million up.
bool ParseCoord(const std::string& s, float& out) { return ParseNumberText(s, out) && out >= 0 && out < 1e6f; }
}  // namespace

Result<InputScript> ParseInputScript(const std::string& text) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Captures the line counter by reference, so the message names the line being read when it is
  // called.
  auto fail = [&](const std::string& why) { return Error{"input script line " + std::to_string(number) + ": " + why}; };
  while (std::getline(in, line)) {
    ++number;
    // The cut is made before the split, so '#' inside a word ends the line as well: "click A#1"
    // names the object A.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // Blank and comment-only lines are skipped after being counted, which keeps error numbers in
    // step with the text.
    if (w.empty()) continue;
    ScriptEvent e;
    e.line = number;
    if (!ParseInt(w[0], e.frame) || e.frame < 0) return fail("expected a frame number, got \"" + w[0] + "\"");
    if (w.size() < 2) return fail("missing action");
    const std::string& a = w[1];
    // At least two words are present here, so the unsigned subtraction cannot wrap.
    size_t args = w.size() - 2;
    auto needs = [&](size_t n) { return args == n; };
    if (a == "tap" || a == "back" || a == "pause" || a == "resume" || a == "quit") {
      if (!needs(0)) return fail("\"" + a + "\" takes no arguments");
      e.action = a == "tap"      ? ScriptAction::Tap
                 : a == "back"   ? ScriptAction::Back
                 : a == "pause"  ? ScriptAction::Pause
                 : a == "resume" ? ScriptAction::Resume
                                 : ScriptAction::Quit;
    } else if (a == "touch" || a == "down" || a == "move" || a == "up") {
      if (!needs(2) || !ParseCoord(w[2], e.x) || !ParseCoord(w[3], e.y))
        return fail("\"" + a + "\" needs two pixel coordinates X Y");
      e.action = a == "touch"  ? ScriptAction::Touch
                 : a == "down" ? ScriptAction::Down
                 : a == "move" ? ScriptAction::Move
                               : ScriptAction::Up;
    } else if (a == "click") {
      if (!needs(1)) return fail("\"click\" needs one object name");
      e.action = ScriptAction::Click;
      e.name = w[2];
    } else if (a == "key") {
      // Checking the key name here gives an unknown key an error with its line number; at play
      // time it would be passed over without a message.
      if (!needs(1) || !KeyByName(w[2]))
        return fail("\"key\" needs one of return, space, escape, backspace, f11, up, down, left, right");
      e.action = ScriptAction::Key;
      e.name = w[2];
    } else {
      return fail("unknown action \"" + a + "\"");
    }
    script.events.push_back(std::move(e));
  }
  // The player walks the events with one forward index, so they must be in frame order. A stable
  // sort keeps the written order within a frame, where a "down" has to stay ahead of its "move".
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& p, const ScriptEvent& q) { return p.frame < q.frame; });
  return script;
}

}  // namespace lapswap
