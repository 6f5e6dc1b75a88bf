#pragma once

#include "dac/DriverHooks.h"

#include <QString>

namespace hostdb {

// Declared Oracle types of the host's columns, for the result type hints of a translation.
class Catalog {
public:
    virtual ~Catalog() = default;

    // "NUMBER(8)", "NUMBER(10,2)", "VARCHAR2(60)", "DATE", "BLOB", or "" when the table or the
    // column is unknown. `table` is the upper-case dotted name ("DUVRA_PEC.LOTE_ABATE"),
    // `column` the upper-case column name. The answers must not change while the catalog lives.
    virtual QString columnType(const QString& table, const QString& column) const = 0;

    // Tells apart, in the translation cache, translations made with different catalogs (a
    // catalog created at the address of a destroyed one gets a new key).
    quint64 cacheKey() const { return cacheKey_; }

protected:
    Catalog();
    Catalog(const Catalog&);
    Catalog& operator=(const Catalog&) { return *this; }

private:
    quint64 cacheKey_;
};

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
