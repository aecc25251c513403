/*
 * Converts a run's replay to JSON and back. Writing folds equal neighbouring steps into counted
 * runs and checks nothing, while reading checks shape, limits and order before it accepts a value,
 * and stops at the first failure. The steps are read before the events, because an event's frame
 * is checked against the total number of frames. The short names for inputs and slots are shared
 * by both directions.
 */
#include "data/run_replay.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace lapswap {
namespace {
constexpr int kFormat = 1;

const char* SlotName(RunSlot slot) {
  switch (slot) {
    case RunSlot::Before:
      return "b";
    case RunSlot::Input:
      return "i";
    case RunSlot::Update:
      return "u";
  }
  return "u";
}

// Must mirror SlotName: a slot written under a name that is not listed here could not be read
// back.
std::optional<RunSlot> SlotFrom(const std::string& s) {
  if (s == "b") return RunSlot::Before;
  if (s == "i") return RunSlot::Input;
  if (s == "u") return RunSlot::Update;
  return std::nullopt;
}

std::optional<RunInput> InputFrom(const std::string& s) {
  // Compares with the names RunInputName writes, so the two directions cannot drift apart. A new
  // input has to join this list as well, or reading refuses it.
  for (RunInput i : {RunInput::Go, RunInput::Tap, RunInput::Pause, RunInput::Resume, RunInput::Back})
    if (s == RunInputName(i)) return i;
  return std::nullopt;
}

Error Fail(const std::string& why) { return Error{"replay: " + why}; }
}  // namespace

const char* RunInputName(RunInput input) {
  switch (input) {
    case RunInput::Go:
      return "go";
    case RunInput::Tap:
      return "tap";
    case RunInput::Pause:
      return "pause";
    case RunInput::Resume:
      return "resume";
    case RunInput::Back:
      return "back";
  }
  return "tap";
}

nlohmann::json RunReplayToJson(const RunReplay& replay) {
  nlohmann::json dts = nlohmann::json::array();
  // Steps 0.5, 0.5, 0.25 become [[2, 0.5], [1, 0.25]]. Only neighbours are merged, so the order of
  // the frames survives.
  for (size_t i = 0; i < replay.dts.size();) {
    size_t j = i;
    while (j < replay.dts.size() && replay.dts[j] == replay.dts[i]) ++j;
    dts.push_back({j - i, replay.dts[i]});
    i = j;
  }
  nlohmann::json events = nlohmann::json::array();
  // Events go out in the order held; RunReplayFromJson refuses them unless they are already sorted
  // by frame and slot.
  for (const RunEvent& e : replay.events) events.push_back({e.frame, RunInputName(e.input), SlotName(e.slot)});
  return {{"v", kFormat}, {"dt", dts}, {"events", events}};
}

Result<RunReplay> RunReplayFromJson(const nlohmann::json& j, const RunReplayLimits& limits) {
  if (!j.is_object()) return Fail("expected an object");
  if (!j.contains("v") || !j["v"].is_number_integer() || j["v"].get<int64_t>() != kFormat)
    return Fail("\"v\" must be 1");
  if (!j.contains("dt") || !j["dt"].is_array()) return Fail("\"dt\" must be an array of [count, seconds]");
  if (!j.contains("events") || !j["events"].is_array()) return Fail("\"events\" must be an array");
  RunReplay replay;
  for (const auto& run : j["dt"]) {
    if (!run.is_array() || run.size() != 2 || !run[0].is_number_integer() || !run[1].is_number())
      return Fail("every \"dt\" entry must be [count, seconds]");
    int64_t count = run[0].get<int64_t>();
    double dt = run[1].get<double>();
    // Compares with the room left instead of adding, so a huge count cannot overflow the sum, and
    // it does so before anything is allocated. With 359990 of 360000 frames filled, a count of 10
    // fits and 11 is refused.
    if (count < 1 || count > limits.maxFrames - static_cast<int64_t>(replay.dts.size()))
      return Fail("more than " + std::to_string(limits.maxFrames) + " frames, or a count below 1");
    float step = static_cast<float>(dt);
    // The range is tested on the narrowed float, the value that is kept: a tiny positive double
    // can round to 0 and is refused. NaN needs the isfinite test, as both comparisons are false
    // for it.
    if (!std::isfinite(dt) || step <= 0 || step > limits.maxDt)
      return Fail("a frame step must be above 0 and at most " + std::to_string(limits.maxDt) + " s");
    replay.dts.insert(replay.dts.end(), static_cast<size_t>(count), step);
  }
  if (j["events"].size() > static_cast<size_t>(limits.maxEvents))
    return Fail("more than " + std::to_string(limits.maxEvents) + " events");
  const auto frames = static_cast<int64_t>(replay.dts.size());
  for (const auto& e : j["events"]) {
    if (!e.is_array() || e.size() != 3 || !e[0].is_number_integer() || !e[1].is_string() || !e[2].is_string())
      return Fail("every event must be [frame, input, slot]");
    RunEvent event;
    event.frame = e[0].get<int64_t>();
    auto input = InputFrom(e[1].get<std::string>());
    auto slot = SlotFrom(e[2].get<std::string>());
    if (!input) return Fail("unknown input \"" + e[1].get<std::string>() + "\"");
    if (!slot) return Fail("unknown slot \"" + e[2].get<std::string>() + "\"");
    if (event.frame < 0 || event.frame >= frames) return Fail("an event outside the frames");
    event.input = *input;
    event.slot = *slot;
    if (!replay.events.empty()) {
      const RunEvent& last = replay.events.back();
      // Relies on RunSlot being declared in the order Before, Input, Update. In frame 5, "i"
      // followed by "b" is refused, while two events in the same slot pass and keep their order.
      if (event.frame < last.frame || (event.frame == last.frame && event.slot < last.slot))
        return Fail("events out of order");
    }
    replay.events.push_back(event);
  }
  return replay;
}

}  // namespace lapswap
