// The service's records on a SQL database: players, run tickets and their
// verified results, each player's best per track and unlocked achievements.
// The schema and its migrations are the same for SQLite and PostgreSQL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sql_db.h"

namespace lapswap::server {

struct Player {
  int64_t id = 0;
  std::optional<std::string> name;
};

struct RunTicketRow {
  int64_t id = 0;
  int64_t player = 0;
  int track = 0;
  int64_t seed = 0;
  /// "open", "accepted" or "rejected".
  std::string status;
  int laps = 0;        ///< laps the replay reached, once judged
  int claimed = 0;     ///< laps the result claimed
  std::string digest;  ///< of the judged result's body
};

struct BoardEntry {
  int rank = 0;
  int64_t player = 0;
  std::optional<std::string> name;
  int64_t score = 0;
};

struct Achievement {
  std::string id;
  int64_t atMs = 0;
};

/// What judging a result did.
enum class JudgeOutcome { Stored, SameAgain, Conflict, NotFound };

class Store {
 public:
  explicit Store(SqlDb& db) : db_(db) {}

  /// Brings the schema up to date (safe to run from several processes at once).
  void Migrate();
  int SchemaVersion();
  bool Healthy();

  /// A new player with `tokenKey` (the public part of its token) and the
  /// token's hash; returns its id.
  int64_t CreatePlayer(const std::string& tokenKey, const std::string& tokenHash,
                       const std::optional<std::string>& name);
  /// The player whose token has this key, with the stored hash.
  std::optional<std::pair<Player, std::string>> FindByTokenKey(const std::string& tokenKey);
  void DeletePlayer(int64_t player);
  void RenamePlayer(int64_t player, const std::optional<std::string>& name);
  std::optional<Player> GetPlayer(int64_t player);

  /// A new open ticket; its id and seed. Nothing when the player holds
  /// `maxOpen` open tickets already.
  std::optional<RunTicketRow> CreateRun(int64_t player, int track, int maxOpen);
  std::optional<RunTicketRow> GetRun(int64_t run);
  /// Closes an open ticket of `player` with the verdict: accepted ones raise
  /// the player's best and unlock what the bests now reach. SameAgain when
  /// the ticket was closed before by a result of the same digest.
  JudgeOutcome Judge(int64_t player, int64_t run, bool accepted, int claimed, int laps, const std::string& digest,
                     RunTicketRow* closed);

  /// Board `track` 1..4, or 0 for the sum of each player's bests.
  std::vector<BoardEntry> Board(int track, int limit);
  std::optional<BoardEntry> RankOf(int track, int64_t player);
  std::vector<Achievement> Achievements(int64_t player);
  /// Unlocks `id` for `player` when the bests reach its threshold; false when they do not.
  bool Grant(int64_t player, const std::string& id);
  /// Every best of the player: laps by track (index track - 1).
  std::vector<int> Bests(int64_t player);

 private:
  SqlDb& db_;
};

/// Milliseconds since 1970, UTC.
int64_t NowMs();
/// As "2024-05-01T12:00:00.000Z".
std::string IsoTime(int64_t ms);

}  // namespace lapswap::server
