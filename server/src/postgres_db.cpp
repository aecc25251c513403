// PostgreSQL through libpqxx: a small pool of connections, one transaction
// on each at a time, so several server processes share one set of boards.
#include <pqxx/pqxx>

#include <condition_variable>
#include <mutex>

#include "sql_db.h"

namespace lapswap::server {
namespace {
constexpr int kPoolSize = 8;
// Counts all attempts, the first included, so the work runs at most five times.
constexpr int kRetries = 5;
/// Any number: the key of the advisory lock that orders migrations.
constexpr int64_t kSchemaLockKey = 7316201;

// Wraps the transaction of a single attempt and only borrows it, so it must not be kept after the
// work function returns.
class PgTx : public SqlTx {
 public:
  explicit PgTx(pqxx::work& w) : w_(w) {}

  std::vector<SqlRow> Query(const std::string& sql, const SqlParams& params) override {
    pqxx::result r = Run(sql, params);
    std::vector<SqlRow> rows;
    for (const auto& row : r) {
      SqlRow out;
      for (const auto& field : row) {
        if (field.is_null())
          out.emplace_back(std::nullopt);
        else
          out.emplace_back(field.c_str());
      }
      rows.push_back(std::move(out));
    }
    return rows;
  }

  int64_t Exec(const std::string& sql, const SqlParams& params) override {
    return static_cast<int64_t>(Run(sql, params).affected_rows());
  }

  // The lock belongs to the transaction, so PostgreSQL frees it at commit or rollback and no
  // unlock call is needed.
  void LockSchema() override { w_.exec_params("SELECT pg_advisory_xact_lock($1)", kSchemaLockKey); }

 private:
  pqxx::result Run(const std::string& sql, const SqlParams& params) {
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlParam& p : params) texts.push_back(p.ToText());
    // These pointers refer into texts, which must therefore be complete before the first is taken
    // and must live until the call returns.
    std::vector<const char*> values;
    for (size_t i = 0; i < params.size(); ++i)
      values.push_back(params[i].kind == SqlParam::Kind::Null ? nullptr : texts[i].c_str());
    return w_.exec_params(sql, pqxx::prepare::make_dynamic_params(values));
  }

  pqxx::work& w_;
};

class PgDb : public SqlDb {
 public:
  explicit PgDb(std::string url) : url_(std::move(url)) {
    // Open one now, so a wrong address fails at start-up.
    free_.push_back(Connect());
  }

  // Runs the work and commits it. A conflict or a broken connection makes it run again from the
  // start, so the work must not rely on being called once and should reset whatever it writes
  // outside the transaction.
  void Transact(const std::function<void(SqlTx&)>& work) override {
    for (int attempt = 0;; ++attempt) {
      std::unique_ptr<pqxx::connection> c = Acquire();
      try {
        pqxx::work w(*c);
        PgTx tx(w);
        work(tx);
        w.commit();
        Release(std::move(c));
        return;
      } catch (const pqxx::broken_connection& e) {
        // The connection is dropped; the work runs again on a new one.
        if (attempt + 1 >= kRetries) throw SqlError(std::string("postgresql: ") + e.what());
      } catch (const pqxx::sql_error& e) {
        Release(std::move(c));
        std::string state = e.sqlstate();
        // Serialization failure, deadlock and unique violation: each can come from a concurrent
        // transaction, and a new run sees what that one committed.
        bool retry = state == "40001" || state == "40P01" || state == "23505";
        if (!retry || attempt + 1 >= kRetries) throw SqlError(std::string("postgresql: ") + e.what(), retry);
      } catch (...) {
        // An exception of the work's own is passed on unchanged and not retried. The transaction
        // was already rolled back when w left scope, before the connection returns to the pool.
        Release(std::move(c));
        throw;
      }
    }
  }

 private:
  std::unique_ptr<pqxx::connection> Connect() {
    try {
      return std::make_unique<pqxx::connection>(url_);
    } catch (const std::exception& e) {
      throw SqlError(std::string("postgresql: cannot connect: ") + e.what());
    }
  }

  std::unique_ptr<pqxx::connection> Acquire() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return !free_.empty() || open_ < kPoolSize; });
    if (!free_.empty()) {
      auto c = std::move(free_.back());
      free_.pop_back();
      return c;
    }
    // The slot is claimed under the lock, but connecting happens outside it so that other threads
    // can go on. If that fails, the slot is given back and a waiter is woken.
    ++open_;
    lock.unlock();
    try {
      return Connect();
    } catch (...) {
      std::lock_guard again(mutex_);
      --open_;
      cv_.notify_one();
      throw;
    }
  }

  void Release(std::unique_ptr<pqxx::connection> c) {
    std::lock_guard lock(mutex_);
    if (c && c->is_open())
      free_.push_back(std::move(c));
    else
      --open_;
    cv_.notify_one();
  }

  std::string url_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::unique_ptr<pqxx::connection>> free_;
  // Starts at 1 for the connection the constructor opens without Acquire.
  int open_ = 1;
};
}  // namespace

std::unique_ptr<SqlDb> OpenPostgresDb(const std::string& url) { return std::make_unique<PgDb>(url); }

}  // namespace lapswap::server
