/*
 * Turns the online accounts and queues into JSON for the data folder and back. The writers put a
 * map keyed by server address inside a versioned object; the readers check that wrapper first,
 * then the fields of each entry, while filling a fresh map. Reading is all or nothing: the first
 * bad entry returns an error, and what was read before it does not reach the caller.
 */
#include "services/online_store.h"

namespace lapswap {
namespace {
constexpr int kVersion = 1;
constexpr int kMaxTrack = 4;

using nlohmann::json;

// The order of the tests matters: operator[] on a const json needs a key that exists, so contains
// comes first. A version of 1.0 or "1" is refused because it is not an integer.
bool IsVersioned(const json& j, const char* key) {
  return j.is_object() && j.contains("version") && j["version"].is_number_integer() &&
         j["version"].get<int64_t>() == kVersion && j.contains(key) && j[key].is_object();
}

// The bounds are inclusive, and *out stays untouched on failure. The check runs on 64 bits, before
// callers narrow to int: a track of 4294967297 is refused here, where a cast first would typically
// make it 1.
bool Int(const json& j, const char* key, int64_t lo, int64_t hi, int64_t* out) {
  if (!j.contains(key) || !j[key].is_number_integer()) return false;
  int64_t v = j[key].get<int64_t>();
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool Text(const json& j, const char* key, std::string* out) {
  if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) return false;
  *out = j[key].get<std::string>();
  return true;
}

// 9007199254740991, the top of the range in which a double holds every integer exactly, so JSON
// tools that read numbers as doubles keep these values intact.
constexpr int64_t kMaxId = (int64_t{1} << 53) - 1;

Error NotVersioned(const char* key) {
  return Error{"expected an object with \"version\" " + std::to_string(kVersion) + " and an object \"" + key + "\""};
}
}  // namespace

json OnlineAccountsToJson(const OnlineAccounts& accounts) {
  // Starts as an object, not null, so that an empty map is written as {} and passes the is_object
  // test in IsVersioned when read back.
  json all = json::object();
  for (const auto& [url, a] : accounts) all[url] = {{"player", a.player}, {"token", a.token}};
  return {{"version", kVersion}, {"accounts", all}};
}

Result<OnlineAccounts> OnlineAccountsFromJson(const json& j) {
  if (!IsVersioned(j, "accounts")) return NotVersioned("accounts");
  OnlineAccounts accounts;
  for (const auto& [url, a] : j["accounts"].items()) {
    OnlineAccount account;
    if (!a.is_object() || !Int(a, "player", 1, kMaxId, &account.player) || !Text(a, "token", &account.token))
      return Error{"the account of " + url + " needs a \"player\" id and a \"token\""};
    accounts[url] = account;
  }
  return accounts;
}

json OnlineQueuesToJson(const OnlineQueues& queues) {
  json servers = json::object();
  for (const auto& [url, q] : queues) {
    // Explicit arrays for the same reason: a queue without tickets must give [], since the reader
    // refuses null.
    json tickets = json::array(), outbox = json::array();
    for (const SpareTicket& t : q.tickets) tickets.push_back({{"run", t.run}, {"seed", t.seed}, {"track", t.track}});
    for (const OutboxEntry& e : q.outbox)
      outbox.push_back({{"run", e.run}, {"track", e.track}, {"laps", e.laps}, {"replay", RunReplayToJson(e.replay)}});
    servers[url] = {{"player", q.player}, {"tickets", tickets}, {"outbox", outbox}};
  }
  return {{"version", kVersion}, {"servers", servers}};
}

Result<OnlineQueues> OnlineQueuesFromJson(const json& j) {
  if (!IsVersioned(j, "servers")) return NotVersioned("servers");
  OnlineQueues queues;
  for (const auto& [url, q] : j["servers"].items()) {
    OnlineQueue queue;
    if (!q.is_object() || !Int(q, "player", 1, kMaxId, &queue.player) || !q.contains("tickets") ||
        !q["tickets"].is_array() || !q.contains("outbox") || !q["outbox"].is_array())
      return Error{"the queue of " + url + " needs a \"player\" id and the arrays \"tickets\" and \"outbox\""};
    for (const json& t : q["tickets"]) {
      SpareTicket ticket;
      int64_t seed = 0, track = 0;
      if (!t.is_object() || !Text(t, "run", &ticket.run) || !Int(t, "seed", 0, kMaxId, &seed) ||
          !Int(t, "track", 1, kMaxTrack, &track))
        return Error{"a ticket of " + url + " needs a \"run\", a \"seed\" and a \"track\" from 1 to 4"};
      ticket.seed = static_cast<uint64_t>(seed);
      ticket.track = static_cast<int>(track);
      queue.tickets.push_back(ticket);
    }
    for (const json& e : q["outbox"]) {
      OutboxEntry entry;
      int64_t track = 0, laps = 0;
      if (!e.is_object() || !Text(e, "run", &entry.run) || !Int(e, "track", 1, kMaxTrack, &track) ||
          !Int(e, "laps", 0, 1000000, &laps) || !e.contains("replay"))
        return Error{"a result of " + url + " needs a \"run\", a \"track\" from 1 to 4, \"laps\" and a \"replay\""};
      Result<RunReplay> replay = RunReplayFromJson(e["replay"], RunReplayLimits{});
      // One replay that does not parse refuses the whole file, including the queues of other
      // servers.
      if (!replay) return Error{"a result of " + url + ": " + replay.ErrorMessage()};
      entry.track = static_cast<int>(track);
      entry.laps = static_cast<int>(laps);
      entry.replay = std::move(*replay);
      queue.outbox.push_back(std::move(entry));
    }
    queues[url] = std::move(queue);
  }
  return queues;
}

}  // namespace lapswap
