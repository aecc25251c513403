/*
 * Holds the SQL that builds the database step by step, as a constant list that Store::Migrate
 * walks from the version already recorded.
 */
#include "schema.h"

namespace lapswap::server {

// The order inside a migration matters: players comes first because runs, bests and achievements
// refer to it. The list is built on the first call, and later calls return the same one.
const std::vector<std::vector<std::string>>& Migrations() {
  // Times are milliseconds since 1970 (UTC); ids are random 53-bit numbers.
  static const std::vector<std::vector<std::string>> migrations = {
      {
          "CREATE TABLE players (id BIGINT PRIMARY KEY, token_key TEXT NOT NULL UNIQUE, token_hash TEXT NOT NULL, "
          "name TEXT, created_ms BIGINT NOT NULL)",
          "CREATE TABLE runs (id BIGINT PRIMARY KEY, player BIGINT NOT NULL REFERENCES players(id) ON DELETE "
          "CASCADE, track INTEGER NOT NULL, seed BIGINT NOT NULL, created_ms BIGINT NOT NULL, status TEXT NOT NULL, "
          "claimed INTEGER, laps INTEGER, digest TEXT, judged_ms BIGINT)",
          "CREATE INDEX runs_by_player ON runs (player, status)",
          "CREATE TABLE bests (player BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE, track INTEGER NOT "
          "NULL, laps INTEGER NOT NULL, reached_ms BIGINT NOT NULL, PRIMARY KEY (player, track))",
          "CREATE INDEX bests_by_board ON bests (track, laps)",
          "CREATE TABLE achievements (player BIGINT NOT NULL REFERENCES players(id) ON DELETE CASCADE, id TEXT NOT "
          "NULL, unlocked_ms BIGINT NOT NULL, PRIMARY KEY (player, id))",
      },
  };
  return migrations;
}

}  // namespace lapswap::server
