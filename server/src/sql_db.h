// The little the store asks of a SQL database, so one schema and one set of
// queries serve SQLite and PostgreSQL. Queries number their parameters $1,
// $2, ... in both; every result value is text or NULL.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lapswap::server {

/// A query parameter: NULL, a whole number or text.
struct SqlParam {
  enum class Kind { Null, Int, Text } kind = Kind::Null;
  int64_t number = 0;
  std::string text;

  SqlParam() = default;
  SqlParam(int64_t n) : kind(Kind::Int), number(n) {}
  SqlParam(int n) : kind(Kind::Int), number(n) {}
  SqlParam(std::string s) : kind(Kind::Text), text(std::move(s)) {}
  SqlParam(const char* s) : kind(Kind::Text), text(s) {}
  SqlParam(const std::optional<std::string>& s) : kind(s ? Kind::Text : Kind::Null), text(s.value_or("")) {}
  /// As the database reads it in a query's text.
  std::string ToText() const { return kind == Kind::Int ? std::to_string(number) : text; }
};

using SqlRow = std::vector<std::optional<std::string>>;
using SqlParams = std::vector<SqlParam>;

/// A failure of the database; `retry` when the same work may succeed if run again.
struct SqlError : std::runtime_error {
  SqlError(const std::string& what, bool retry = false) : std::runtime_error(what), retry(retry) {}
  bool retry;
};

class SqlTx {
 public:
  virtual ~SqlTx() = default;
  virtual std::vector<SqlRow> Query(const std::string& sql, const SqlParams& params = {}) = 0;
  /// Runs a statement; the number of rows it changed.
  virtual int64_t Exec(const std::string& sql, const SqlParams& params = {}) = 0;
  /// Holds the schema lock until the transaction ends, so processes starting
  /// side by side migrate one after the other.
  virtual void LockSchema() = 0;
};

class SqlDb {
 public:
  virtual ~SqlDb() = default;
  /// Runs `work` in one transaction, committed when it returns and rolled
  /// back when it throws; work the database asks to retry runs again.
  virtual void Transact(const std::function<void(SqlTx&)>& work) = 0;
};

/// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); throws SqlError.
std::unique_ptr<SqlDb> OpenSqlDb(const std::string& url);

}  // namespace lapswap::server
