#pragma once

#include "hostdb/translator/Catalog.h"
#include "hostdb/translator/TranslationError.h"

#include <QString>
#include <QStringList>

namespace hostdb {

// One statement as SQLite runs it.
struct TranslatedStatement {
    // Bind variables stay written as :NAME, upper case.
    QString sql;
    // Oracle type of each select-list item when the statement tells it ("NUMBER(4)",
    // "NUMBER(10,2)", "NUMBER", "DATE", "VARCHAR2", "BLOB"), ":NAME" when the item is a bare bind
    // variable (it has the type the variable is bound with), empty when unknown.
    QStringList columnTypes;
};

// Translates one statement of the host's Oracle dialect into SQLite. Throws TranslationError
// naming the construct it does not support and its line:column. Results are cached per statement text and catalog; safe to call from any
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
TranslatedStatement translate(const QString& oracleText, const Catalog* catalog = nullptr);

// The same without the cache, for measuring.
TranslatedStatement translateUncached(const QString& oracleText, const Catalog* catalog = nullptr);

} // namespace hostdb
