/*
 * Picks the database backend by the scheme at the front of the --db value, and throws SqlError for
 * an empty SQLite path or an unknown scheme.
 */
#include "sql_db.h"

namespace lapswap::server {

std::unique_ptr<SqlDb> OpenSqliteDb(const std::string& path);
std::unique_ptr<SqlDb> OpenPostgresDb(const std::string& url);

std::unique_ptr<SqlDb> OpenSqlDb(const std::string& url) {
  if (url.rfind("sqlite:", 0) == 0) {
    // Drops the seven characters of "sqlite:".
    std::string path = url.substr(7);
    if (path.empty()) throw SqlError("--db sqlite:PATH needs a path");
    return OpenSqliteDb(path);
  }
  if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) return OpenPostgresDb(url);
  throw SqlError("--db: expected sqlite:PATH or postgresql://..., got \"" + url + "\"");
}

}  // namespace lapswap::server
