// A run as the services take it: where and how it was played, its ticket
// when an online service handed one out, and what proves its laps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/run_replay.h"

namespace lapswap {

/// A run handed out by an online service: its id and the seed of its generator.
struct RunTicket {
  std::string run;
  uint64_t seed = 0;
  bool operator==(const RunTicket&) const = default;
};

/// A run that has ended in a crash.
struct RecordedRun {
  int track = 0;
  int laps = 0;
  uint64_t seed = 0;
  /// The ticket it was played on; none for a run that stays local.
  std::optional<RunTicket> ticket;
  RunReplay replay;
};

}  // namespace lapswap
