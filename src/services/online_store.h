// What the online services keep in the data folder, per server address:
//   online-account.json (0600): {"version": 1, "accounts": {URL: {"player": ID, "token": SECRET}}}
//   online.json: {"version": 1, "servers": {URL: {"player": ID,
//       "tickets": [{"run", "seed", "track"}...],
//       "outbox": [{"run", "track", "laps", "replay"}...]}}}
// Readers check every field's type; a file of another shape is damaged.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/run_replay.h"
#include "engine/result.h"

namespace lapswap {

struct OnlineAccount {
  int64_t player = 0;
  std::string token;
  bool operator==(const OnlineAccount&) const = default;
};

struct SpareTicket {
  std::string run;
  uint64_t seed = 0;
  int track = 0;
  bool operator==(const SpareTicket&) const = default;
};

/// A verified result waiting for the server's answer.
struct OutboxEntry {
  std::string run;
  int track = 0;
  int laps = 0;
  RunReplay replay;
  bool operator==(const OutboxEntry&) const = default;
};

struct OnlineQueue {
  int64_t player = 0;
  std::vector<SpareTicket> tickets;
  std::vector<OutboxEntry> outbox;
  bool operator==(const OnlineQueue&) const = default;
};

using OnlineAccounts = std::map<std::string, OnlineAccount>;
using OnlineQueues = std::map<std::string, OnlineQueue>;

nlohmann::json OnlineAccountsToJson(const OnlineAccounts& accounts);
/// The accounts of an online-account.json, or what makes it of another shape.
Result<OnlineAccounts> OnlineAccountsFromJson(const nlohmann::json& j);
nlohmann::json OnlineQueuesToJson(const OnlineQueues& queues);
/// The queues of an online.json, or what makes it of another shape.
Result<OnlineQueues> OnlineQueuesFromJson(const nlohmann::json& j);

}  // namespace lapswap
