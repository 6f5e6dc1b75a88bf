/*
 * Copies table and column declarations out of SQLite into an upper-case map and answers lookups
 * from it. read() lists the tables of an open connection and then asks for the columns of each;
 * hostSchema() applies it to an in-memory database built from the scripts. The result is a
 * snapshot that keeps no handle and does not follow later schema changes.
 */
#include "hostdb/host/HostCatalog.h"

#include "hostdb/host/HostScripts.h"
#include "hostdb/host/SqliteStatement.h"

#include <sqlite3.h>

#include <memory>

namespace hostdb {

namespace {

// A quote inside a name is doubled, as SQL requires: a"b becomes "a""b".
QString quoted(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

HostCatalog loadHostSchema()
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle gets its owner before rc is checked, so it is closed on the throwing path too.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, &sqlite3_close);
    if (rc != SQLITE_OK)
        throw std::runtime_error("hostdb: cannot open an in-memory database to read the host schema");
    executeScript(db.get(), hostSchemaScript(), QStringLiteral("host schema"));
    executeScript(db.get(), sessionScript(), QStringLiteral("session tables"));
    return HostCatalog::read(db.get());
}

} // namespace

const HostCatalog& HostCatalog::hostSchema()
{
    // Built at the first call and shared afterwards; if loading throws, the next call tries again.
    static const HostCatalog catalog = loadHostSchema();
    return catalog;
}

HostCatalog HostCatalog::read(sqlite3* db)
{
    HostCatalog catalog;
    for (const char* schema : {"main", "temp"}) {
        QStringList names;
        {
            // An underscore matches any character in LIKE; the escape limits the exclusion to
            // SQLite's own "sqlite_" tables.
            SqliteStatement list(db,
                                 QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
                                     .arg(QLatin1String(schema)));
            while (list.step())
                names << list.text(0);
        }
        for (const QString& name : names) {
            SqliteStatement info(db,
                                 QStringLiteral("PRAGMA %1.table_info(%2)").arg(QLatin1String(schema), quoted(name)));
            std::vector<Column> columns;
            // In table_info, column 1 is the name and column 2 the declared type.
            while (info.step())
                columns.push_back({info.text(1).toUpper(), info.text(2).toUpper()});
            // temp is read after main, so a temp table replaces a main table of the same name, as
            // SQLite also resolves an unqualified name.
            catalog.tables_[name.toUpper()] = std::move(columns);
        }
    }
    return catalog;
}

bool HostCatalog::hasTable(const QString& table) const
{
    return tables_.count(table.toUpper()) != 0;
}

QStringList HostCatalog::tables() const
{
    QStringList names;
    for (const auto& entry : tables_)
        names << entry.first;
    return names;
}

const std::vector<HostCatalog::Column>* HostCatalog::columns(const QString& table) const
{
    const auto found = tables_.find(table.toUpper());
    // The pointer leads into the map and is valid only while this catalog lives unchanged.
    return found == tables_.end() ? nullptr : &found->second;
}

QString HostCatalog::columnType(const QString& table, const QString& column) const
{
    const auto* list = columns(table);
    if (!list)
        return {};
    const QString wanted = column.toUpper();
    for (const Column& entry : *list) {
        if (entry.name == wanted)
            return entry.type;
    }
    return {};
}

} // namespace hostdb
