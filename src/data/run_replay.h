// What a run needs to be played again: each frame's time step and every
// input of the run, placed in its frame. A run starts at the play button
// (the runner and the opponents reset, the run's generator seeded) and ends
// in the frame of its crash; its frames are those after the start.
//
// Stored as JSON, compact because most frames share one step:
//   {"v": 1, "dt": [[COUNT, SECONDS], ...], "events": [[FRAME, INPUT, SLOT], ...]}
// INPUT is "go" (the countdown ends), "tap" (a lane change), "pause",
// "resume" or "back" (the run is left); SLOT says where in frame FRAME it
// came: "b" before the fixed steps, "i" with the frame's input, "u" after
// the race's updates.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/result.h"

namespace lapswap {

enum class RunInput { Go, Tap, Pause, Resume, Back };
enum class RunSlot { Before, Input, Update };

struct RunEvent {
  int64_t frame = 0;
  RunInput input = RunInput::Tap;
  RunSlot slot = RunSlot::Input;
  bool operator==(const RunEvent&) const = default;
};

struct RunReplay {
  /// The step of every frame, in order.
  std::vector<float> dts;
  /// In frame order, and within a frame by slot.
  std::vector<RunEvent> events;
  bool operator==(const RunReplay&) const = default;
};

/// Bounds a stored replay must keep.
struct RunReplayLimits {
  int64_t maxFrames = 360000;  ///< 100 minutes at 60 frames a second
  int64_t maxEvents = 100000;
  float maxDt = 1;  ///< seconds; every step is above 0 and at most this
};

nlohmann::json RunReplayToJson(const RunReplay& replay);
/// The replay, or a failure saying what is wrong (shape, a count or step out
/// of bounds, events out of order or outside the frames).
Result<RunReplay> RunReplayFromJson(const nlohmann::json& j, const RunReplayLimits& limits);

const char* RunInputName(RunInput input);

}  // namespace lapswap
