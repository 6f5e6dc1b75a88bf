#pragma once

struct sqlite3;

namespace hostdb {

// Registers on one SQLite connection the helper functions that translated statements call
// (Oracle ROUND, SUBSTR, TO_CHAR, TO_DATE, concatenation with null, and so on), and turns
// off SQLite's reading of an unknown "name" as a string, so that a misspelt quoted column
// fails as it does on Oracle. Throws dac::DatabaseError (code "HOSTDB-DIALECT") when SQLite
// refuses a registration.
//
// The functions raise an SQLite error with Oracle's code and text for input Oracle refuses:
// a date that does not fit its format (ORA-01858 and the like), a division by zero
// (ORA-01476), text that is no number (ORA-01722).
void registerDialectFunctions(sqlite3* db);

} // namespace hostdb
