#pragma once

#include "dac/DriverHooks.h"
#include "hostdb/translator/Catalog.h"

#include <QString>

namespace hostdb {

// Translates one statement of the host's Oracle dialect into SQLite. Throws
// dac::DatabaseError (code "HOSTDB-TRANSLATE") naming the construct it does not support and
// its line:column. Results are cached per statement text and catalog; safe to call from any
// thread. A SET ROLE statement is never cached, so its password does not stay in memory.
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
dac::Translation translate(const QString& oracleText, const Catalog* catalog = nullptr);

// The same without the cache, for measuring.
dac::Translation translateUncached(const QString& oracleText, const Catalog* catalog = nullptr);

} // namespace hostdb
