#pragma once

#include "dac/DriverHooks.h"

#include <QString>

namespace hostdb {

// Translates one statement of the host's Oracle dialect into SQLite. Throws
// dac::DatabaseError (code "HOSTDB-TRANSLATE") naming the construct it does not support and
// its line and column. Results are cached per statement text; safe to call from one thread.
//
// Naming contract with the host side (host/):
//   SCHEMA.TABLE                 -> "SCHEMA.TABLE" (one quoted SQLite name, upper case)
//   SCHEMA.PKG.FUNC(args), SCHEMA.FUNC(args), and the same without parentheses
//                                -> SCHEMA__PKG__FUNC(args) / SCHEMA__FUNC(args)
//   BEGIN proc(args); END;       -> SELECT SCHEMA__PKG__PROC(args)  (one call per block)
//   SET ROLE r IDENTIFIED BY p   -> SELECT HOSTDB_SET_ROLE('R', 'p')
//   USER                         -> HOSTDB_USER()
//   SYSDATE                      -> HOSTDB_SYSDATE()   (text 'YYYY-MM-DD HH:MM:SS')
// Dialect helpers that the emitted SQL calls (ORA_ROUND and the like) are registered by
// registerDialectFunctions().
dac::Translation translate(const QString& oracleText);

} // namespace hostdb
