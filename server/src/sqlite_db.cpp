// SQLite: one connection shared under a lock, in write-ahead-log mode with
// full synchronous writes, so an acknowledged write survives a crash of the
// process or of the machine.
#include <sqlite3.h>

#include <mutex>

#include "sql_db.h"

namespace lapswap::server {
namespace {
constexpr int kBusyTimeoutMs = 10000;

// Runs statements on a connection it borrows and never closes. Each call prepares its statement,
// steps it to the end and passes the last result code to Finish, which releases it.
class SqliteTx : public SqlTx {
 public:
  explicit SqliteTx(sqlite3* db) : db_(db) {}

  std::vector<SqlRow> Query(const std::string& sql, const SqlParams& params) override {
    sqlite3_stmt* stmt = Prepare(sql, params);
    std::vector<SqlRow> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      SqlRow row;
      int n = sqlite3_column_count(stmt);
      for (int i = 0; i < n; ++i) {
        // The type is asked first so that NULL stays apart from empty text; numbers come back as
        // text too.
        if (sqlite3_column_type(stmt, i) == SQLITE_NULL)
          row.emplace_back(std::nullopt);
        else
          row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
      }
      rows.push_back(std::move(row));
    }
    Finish(stmt, rc);
    return rows;
  }

  int64_t Exec(const std::string& sql, const SqlParams& params) override {
    sqlite3_stmt* stmt = Prepare(sql, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    Finish(stmt, rc);
    return sqlite3_changes(db_);
  }

  // One connection under a lock already runs one transaction at a time.
  void LockSchema() override {}

 private:
  sqlite3_stmt* Prepare(const std::string& sql, const SqlParams& params) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
      throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    for (size_t i = 0; i < params.size(); ++i) {
      // SQLite treats $1 as a name, not a position, so its index is looked up. A parameter the
      // query does not mention is skipped.
      int index = sqlite3_bind_parameter_index(stmt, ("$" + std::to_string(i + 1)).c_str());
      if (index == 0) continue;
      const SqlParam& p = params[i];
      if (p.kind == SqlParam::Kind::Int)
        sqlite3_bind_int64(stmt, index, p.number);
      else if (p.kind == SqlParam::Kind::Text)
        sqlite3_bind_text(stmt, index, p.text.c_str(), static_cast<int>(p.text.size()), SQLITE_TRANSIENT);
      else
        sqlite3_bind_null(stmt, index);
    }
    return stmt;
  }

  // Finalizes before it may throw, so a failed statement is released too. Only SQLITE_BUSY, a lock
  // held by another connection, is marked as worth a retry.
  void Finish(sqlite3_stmt* stmt, int rc) {
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db_), rc == SQLITE_BUSY);
  }

  sqlite3* db_;
};

// Owns the connection and lends it to a SqliteTx for each transaction. The mutex is held while the
// work runs, so work must not call Transact on the same database again.
class SqliteDb : public SqlDb {
 public:
  explicit SqliteDb(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      // SQLite usually hands back a connection even when opening fails; it carries the message and
      // must still be closed.
      std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw SqlError("sqlite: cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    SqliteTx tx(db_);
    tx.Query("PRAGMA journal_mode=WAL", {});
    tx.Exec("PRAGMA synchronous=FULL", {});
    // SQLite enforces foreign keys only when told to, and per connection; without this the
    // schema's REFERENCES and ON DELETE CASCADE would do nothing.
    tx.Exec("PRAGMA foreign_keys=ON", {});
  }
  ~SqliteDb() override { sqlite3_close(db_); }

  void Transact(const std::function<void(SqlTx&)>& work) override {
    std::lock_guard lock(mutex_);
    SqliteTx tx(db_);
    // IMMEDIATE takes the write lock at the start, so work that reads first and writes later
    // cannot find another process writing in between. It stands outside the try because a failed
    // BEGIN leaves nothing to roll back.
    tx.Exec("BEGIN IMMEDIATE", {});
    try {
      work(tx);
      tx.Exec("COMMIT", {});
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

 private:
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};
}  // namespace

std::unique_ptr<SqlDb> OpenSqliteDb(const std::string& path) { return std::make_unique<SqliteDb>(path); }

}  // namespace lapswap::server
