// The schema, as numbered migrations that SQLite and PostgreSQL both read.
// A migration is never changed once released: a change is a new one.
#pragma once

#include <string>
#include <vector>

namespace lapswap::server {

/// Migration N (from 1) is element N - 1: its statements, in order.
const std::vector<std::vector<std::string>>& Migrations();

}  // namespace lapswap::server
