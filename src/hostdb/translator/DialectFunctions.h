#pragma once

struct sqlite3;

namespace hostdb {

// Registers on one SQLite connection the helper functions that translated statements call
// (Oracle ROUND, SUBSTR, TO_CHAR, TO_DATE, concatenation with null, and so on).
void registerDialectFunctions(sqlite3* db);

} // namespace hostdb
