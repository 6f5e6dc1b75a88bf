#pragma once

#include "hostdb/translator/Catalog.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

struct sqlite3;

namespace hostdb {

// Declared Oracle type of each column of a set of tables, looked up without regard to case.
// Table names are the SQLite names, "DUVRA_PEC.GTA" for the host table DUVRA_PEC.GTA.
class HostCatalog final : public Catalog {
public:
    struct Column {
        QString name;
        QString type; // "NUMBER(10)", "VARCHAR2(100)", "DATE", "BLOB"
    };

    // The host schema: the tables of schema.sql and the session's scratch list.
    static const HostCatalog& hostSchema();
    // Every table of the main and temp databases of an open connection.
    static HostCatalog read(sqlite3* db);

    bool hasTable(const QString& table) const;
    QStringList tables() const;
    const std::vector<Column>* columns(const QString& table) const; // null when unknown
    // "" when the table or the column is unknown.
    QString columnType(const QString& table, const QString& column) const override;

private:
    std::map<QString, std::vector<Column>> tables_; // key: table name upper case
};

} // namespace hostdb
