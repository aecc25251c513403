// Input scripts for headless and screenshot runs: one event per line,
// "FRAME ACTION [ARGS]", '#' starts a comment. Pixel coordinates in a script
// are measured from the top-left of the screen, as in a screenshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/result.h"

namespace lapswap {

enum class ScriptAction { Tap, Touch, Down, Move, Up, Click, Back, Key, Pause, Resume, Quit };

struct ScriptEvent {
  int64_t frame = 0;
  ScriptAction action = ScriptAction::Tap;
  float x = 0, y = 0;  ///< pixels from the top-left (touch, down, move, up)
  std::string name;    ///< object name (click), key name (key)
  int line = 0;        ///< line in the script, for messages
};

struct InputScript {
  std::vector<ScriptEvent> events;  ///< in frame order (stable for equal frames)
};

/// Parses a script. A bad line fails it with "input script line N: ...".
Result<InputScript> ParseInputScript(const std::string& text);

}  // namespace lapswap
