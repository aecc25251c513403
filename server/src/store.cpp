/*
 * Keeps players, run tickets, bests and achievements, with each public operation in one
 * transaction of its own. A ticket goes from CreateRun to Judge, which closes it once and, for an
 * accepted run, updates the bests and then the achievements drawn from them. Boards and ranks are
 * computed from the bests at each request, so no stored total can fall out of step. Migrate has to
 * run before the methods that use the tables. Since a database may run the work again, lambdas set
 * their results afresh rather than add to what an earlier attempt left.
 */
#include "store.h"

#include <chrono>
#include <ctime>

#include "achievements.h"
#include "schema.h"
#include "secret.h"

namespace lapswap::server {
namespace {
// Sets the length of the list BestsIn returns, one place for each track from 1 to 4.
constexpr int kTracks = 4;

// NULL counts as 0, which suits columns still unset and aggregates over no rows; text that is not
// a number makes stoll throw.
int64_t Int(const std::optional<std::string>& v) { return v ? std::stoll(*v) : 0; }

// Reads columns by position, so the order here must match kRunColumns. An open ticket has no
// claimed, laps or digest yet; they become 0, 0 and empty.
RunTicketRow RunFrom(const SqlRow& r) {
  RunTicketRow run;
  run.id = Int(r[0]);
  run.player = Int(r[1]);
  run.track = static_cast<int>(Int(r[2]));
  run.seed = Int(r[3]);
  run.status = r[4].value_or("");
  run.claimed = static_cast<int>(Int(r[5]));
  run.laps = static_cast<int>(Int(r[6]));
  run.digest = r[7].value_or("");
  return run;
}

constexpr const char* kRunColumns = "id, player, track, seed, status, claimed, laps, digest";

// A track without a best stays 0. Rows for tracks outside 1 to 4 are passed over, since they would
// index past the vector.
std::vector<int> BestsIn(SqlTx& tx, int64_t player) {
  std::vector<int> bests(kTracks, 0);
  for (const SqlRow& r : tx.Query("SELECT track, laps FROM bests WHERE player = $1", {player})) {
    int64_t track = Int(r[0]);
    if (track >= 1 && track <= kTracks) bests[static_cast<size_t>(track - 1)] = static_cast<int>(Int(r[1]));
  }
  return bests;
}

// An achievement already held keeps its first unlock time, so callers need not check for it.
void Unlock(SqlTx& tx, int64_t player, const std::string& id, int64_t now) {
  tx.Exec("INSERT INTO achievements (player, id, unlocked_ms) VALUES ($1, $2, $3) ON CONFLICT (player, id) DO NOTHING",
          {player, id, now});
}

// The sum of each player's bests, and when the last of them was reached (earlier ranks first on a tie).
constexpr const char* kTotals =
    "SELECT player, SUM(laps) AS score, MAX(reached_ms) AS reached FROM bests GROUP BY player";
}  // namespace

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string IsoTime(int64_t ms) {
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  char out[48];
  // strftime knows no milliseconds, so they are added here, padded to three digits: 1005 gives
  // 1970-01-01T00:00:01.005Z.
  std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms % 1000));
  return out;
}

void Store::Migrate() {
  db_.Transact([](SqlTx& tx) {
    // The lock comes before the version is read; otherwise two processes could read the same
    // version and both apply the next migration.
    tx.LockSchema();
    tx.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto rows = tx.Query("SELECT MAX(version) FROM schema_version");
    // On a new database MAX gives one row holding NULL, which Int turns into 0, so the loop starts
    // at the first migration.
    int64_t have = rows.empty() ? 0 : Int(rows[0][0]);
    const auto& all = Migrations();
    for (size_t n = static_cast<size_t>(have); n < all.size(); ++n) {
      for (const std::string& statement : all[n]) tx.Exec(statement);
      // Each version is recorded in the transaction that applied it, so a failure leaves neither
      // behind. Element 0 is recorded as version 1, and the next start begins at element 1.
      tx.Exec("INSERT INTO schema_version (version) VALUES ($1)", {static_cast<int64_t>(n + 1)});
    }
  });
}

int Store::SchemaVersion() {
  int version = 0;
  db_.Transact([&](SqlTx& tx) {
    auto rows = tx.Query("SELECT MAX(version) FROM schema_version");
    version = rows.empty() ? 0 : static_cast<int>(Int(rows[0][0]));
  });
  return version;
}

// Any exception, even from opening the transaction, counts as unhealthy and does not reach the
// caller.
bool Store::Healthy() {
  try {
    db_.Transact([](SqlTx& tx) { tx.Query("SELECT 1"); });
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

int64_t Store::CreatePlayer(const std::string& tokenKey, const std::string& tokenHash,
                            const std::optional<std::string>& name) {
  int64_t id = 0;
  db_.Transact([&](SqlTx& tx) {
    // Drawn inside the transaction, so a repeated attempt tries a new id.
    id = RandomId();
    tx.Exec("INSERT INTO players (id, token_key, token_hash, name, created_ms) VALUES ($1, $2, $3, $4, $5)",
            {id, tokenKey, tokenHash, name, NowMs()});
  });
  return id;
}

std::optional<std::pair<Player, std::string>> Store::FindByTokenKey(const std::string& tokenKey) {
  std::optional<std::pair<Player, std::string>> found;
  db_.Transact([&](SqlTx& tx) {
    auto rows = tx.Query("SELECT id, name, token_hash FROM players WHERE token_key = $1", {tokenKey});
    if (rows.empty()) return;
    found = std::make_pair(Player{Int(rows[0][0]), rows[0][1]}, rows[0][2].value_or(""));
  });
  return found;
}

void Store::DeletePlayer(int64_t player) {
  db_.Transact([&](SqlTx& tx) {
    // Rows that refer to the player go first, so the foreign keys hold at each step.
    for (const char* table : {"achievements", "bests", "runs"})
      tx.Exec(std::string("DELETE FROM ") + table + " WHERE player = $1", {player});
    tx.Exec("DELETE FROM players WHERE id = $1", {player});
  });
}

void Store::RenamePlayer(int64_t player, const std::optional<std::string>& name) {
  db_.Transact([&](SqlTx& tx) { tx.Exec("UPDATE players SET name = $2 WHERE id = $1", {player, name}); });
}

std::optional<Player> Store::GetPlayer(int64_t player) {
  std::optional<Player> found;
  db_.Transact([&](SqlTx& tx) {
    auto rows = tx.Query("SELECT id, name FROM players WHERE id = $1", {player});
    if (!rows.empty()) found = Player{Int(rows[0][0]), rows[0][1]};
  });
  return found;
}

std::optional<RunTicketRow> Store::CreateRun(int64_t player, int track, int maxOpen) {
  std::optional<RunTicketRow> made;
  db_.Transact([&](SqlTx& tx) {
    // Clears the ticket of an attempt that was rolled back; otherwise a repeat that meets the
    // limit would return a ticket that was never stored.
    made.reset();
    auto open = tx.Query("SELECT COUNT(*) FROM runs WHERE player = $1 AND status = 'open'", {player});
    // With maxOpen 3, a player holding 2 open tickets gets a third, and the next call returns
    // nothing.
    if (!open.empty() && Int(open[0][0]) >= maxOpen) return;
    RunTicketRow run;
    run.id = RandomId();
    run.player = player;
    run.track = track;
    run.seed = RandomId();
    run.status = "open";
    tx.Exec("INSERT INTO runs (id, player, track, seed, created_ms, status) VALUES ($1, $2, $3, $4, $5, 'open')",
            {run.id, player, track, run.seed, NowMs()});
    made = run;
  });
  return made;
}

std::optional<RunTicketRow> Store::GetRun(int64_t run) {
  std::optional<RunTicketRow> found;
  db_.Transact([&](SqlTx& tx) {
    auto rows = tx.Query(std::string("SELECT ") + kRunColumns + " FROM runs WHERE id = $1", {run});
    if (!rows.empty()) found = RunFrom(rows[0]);
  });
  return found;
}

// Tells its outcome from two facts: whether the UPDATE changed a row, and whether the ticket
// exists for this player. A ticket of another player gives NotFound, just as a missing one does.
// If not null, closed receives the stored ticket for every other outcome, Conflict included.
JudgeOutcome Store::Judge(int64_t player, int64_t run, bool accepted, int claimed, int laps, const std::string& digest,
                          RunTicketRow* closed) {
  JudgeOutcome outcome = JudgeOutcome::NotFound;
  db_.Transact([&](SqlTx& tx) {
    // One time serves the verdict, the best and the unlocks, so they agree exactly.
    const int64_t now = NowMs();
    // Only one result closes a ticket, whichever server process gets here first.
    int64_t changed = tx.Exec(
        "UPDATE runs SET status = $3, claimed = $4, laps = $5, digest = $6, judged_ms = $7 "
        "WHERE id = $1 AND player = $2 AND status = 'open'",
        {run, player, accepted ? "accepted" : "rejected", claimed, laps, digest, now});
    auto rows = tx.Query(std::string("SELECT ") + kRunColumns + " FROM runs WHERE id = $1 AND player = $2",
                         {run, player});
    if (rows.empty()) {
      outcome = JudgeOutcome::NotFound;
      return;
    }
    if (closed) *closed = RunFrom(rows[0]);
    if (changed == 0) {
      // The ticket was closed earlier, so the stored digest decides: the same one means a result
      // sent twice, another one a different result. Neither changes the stored verdict or the
      // bests.
      outcome = rows[0][7].value_or("") == digest ? JudgeOutcome::SameAgain : JudgeOutcome::Conflict;
      return;
    }
    outcome = JudgeOutcome::Stored;
    if (!accepted) return;
    const int track = static_cast<int>(Int(rows[0][2]));
    // Only a higher count replaces a best. After a best of 12, another 12 leaves reached_ms alone,
    // so the earlier time still counts in ties, while 13 replaces both values.
    tx.Exec(
        "INSERT INTO bests (player, track, laps, reached_ms) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (player, track) DO UPDATE SET laps = excluded.laps, reached_ms = excluded.reached_ms "
        "WHERE excluded.laps > bests.laps",
        {player, track, laps, now});
    // Reads the bests after the insert, in the same transaction, so the new one already counts.
    for (const std::string& id : ReachedAchievements(BestsIn(tx, player))) Unlock(tx, player, id, now);
  });
  return outcome;
}

std::vector<BoardEntry> Store::Board(int track, int limit) {
  std::vector<BoardEntry> entries;
  db_.Transact([&](SqlTx& tx) {
    // A repeated attempt would otherwise append its rows to those of the first.
    entries.clear();
    std::vector<SqlRow> rows =
        track == 0 ? tx.Query(std::string("SELECT t.player, p.name, t.score FROM (") + kTotals +
                                  ") t JOIN players p ON p.id = t.player ORDER BY t.score DESC, t.reached ASC, "
                                  "t.player ASC LIMIT $1",
                              {limit})
                   : tx.Query(
                         "SELECT b.player, p.name, b.laps FROM bests b JOIN players p ON p.id = b.player "
                         "WHERE b.track = $1 ORDER BY b.laps DESC, b.reached_ms ASC, b.player ASC LIMIT $2",
                         {track, limit});
    // Scores 9, 9 and 7 take positions 1, 2 and 3 but ranks 1, 1 and 3. Ties are ordered by time,
    // then by player id, so the list keeps a fixed order.
    int position = 0;
    int64_t lastScore = -1;
    int rank = 0;
    for (const SqlRow& r : rows) {
      ++position;
      int64_t score = Int(r[2]);
      // Equal scores share a rank: the one of the first of them.
      if (score != lastScore) rank = position;
      lastScore = score;
      entries.push_back({rank, Int(r[0]), r[1], score});
    }
  });
  return entries;
}

// Ranks a player without reading the whole board; nothing is returned when the player has no best
// there. The name is left unset.
std::optional<BoardEntry> Store::RankOf(int track, int64_t player) {
  std::optional<BoardEntry> mine;
  db_.Transact([&](SqlTx& tx) {
    mine.reset();
    // SUM over no rows would still give one row of NULL; HAVING removes it, so a player without
    // bests gets no rows on either path.
    std::vector<SqlRow> own =
        track == 0 ? tx.Query("SELECT SUM(laps) FROM bests WHERE player = $1 HAVING COUNT(*) > 0", {player})
                   : tx.Query("SELECT laps FROM bests WHERE player = $1 AND track = $2", {player, track});
    if (own.empty() || !own[0][0]) return;
    int64_t score = Int(own[0][0]);
    std::vector<SqlRow> above =
        track == 0 ? tx.Query(std::string("SELECT COUNT(*) FROM (") + kTotals + ") t WHERE t.score > $1", {score})
                   : tx.Query("SELECT COUNT(*) FROM bests WHERE track = $1 AND laps > $2", {track, score});
    // One more than the number of strictly higher scores, which agrees with the shared ranks of
    // Board: below 9 and 9, a 7 has two above it and ranks 3.
    mine = BoardEntry{static_cast<int>(Int(above[0][0]) + 1), player, std::nullopt, score};
  });
  return mine;
}

std::vector<Achievement> Store::Achievements(int64_t player) {
  std::vector<Achievement> out;
  db_.Transact([&](SqlTx& tx) {
    out.clear();
    for (const SqlRow& r :
         tx.Query("SELECT id, unlocked_ms FROM achievements WHERE player = $1 ORDER BY unlocked_ms, id", {player}))
      out.push_back({r[0].value_or(""), Int(r[1])});
  });
  return out;
}

// Checks the bests afresh instead of trusting the caller's claim. An achievement already unlocked
// also returns true and keeps its time; an id the bests do not reach writes nothing.
bool Store::Grant(int64_t player, const std::string& id) {
  bool granted = false;
  db_.Transact([&](SqlTx& tx) {
    granted = false;
    for (const std::string& reached : ReachedAchievements(BestsIn(tx, player)))
      if (reached == id) granted = true;
    if (granted) Unlock(tx, player, id, NowMs());
  });
  return granted;
}

std::vector<int> Store::Bests(int64_t player) {
  std::vector<int> bests;
  db_.Transact([&](SqlTx& tx) { bests = BestsIn(tx, player); });
  return bests;
}

}  // namespace lapswap::server
