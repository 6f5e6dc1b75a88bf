#pragma once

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

} // namespace hostdb
