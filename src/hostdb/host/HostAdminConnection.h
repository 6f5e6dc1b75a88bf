#pragma once

#include "hostdb/host/HostCatalog.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <map>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// Direct access to one existing host database file, with no login, role or authorizer: for
// the demo generator and test fixtures that write rows in bulk. Throws dac::DatabaseError
// (code "HOSTDB-ADMIN" or the engine's) with what was expected and what was found.
class HostAdminConnection {
public:
    explicit HostAdminConnection(const QString& path);
    ~HostAdminConnection(); // rolls back a transaction left open
    HostAdminConnection(const HostAdminConnection&) = delete;
    HostAdminConnection& operator=(const HostAdminConnection&) = delete;

    void begin();
    void commit();
    void rollback();

    // Inserts one row into `table` ("DUVRA_PEC.GTA", any case), converting each value by the
    // column's declared type: DATE takes QDate, QDateTime or date text; NUMBER a number or
    // numeric text; VARCHAR2(n) text of at most n characters (empty text is NULL); BLOB bytes.
    void insert(const QString& table, const QVariantMap& values);
    // Runs SQL as it stands, binding `values` to its ? placeholders in order.
    void execute(const QString& sql, const QVariantList& values = {});

    void setClockOffsetSeconds(qint64 seconds);
    qint64 clockOffsetSeconds() const;
    // Lets a user that does not see every company see `company`.
    void grantCompany(const QString& user, double company);
    void setAllCompanies(const QString& user, bool allCompanies);

    const HostCatalog& catalog() const { return catalog_; }
    sqlite3* handle() const { return db_; }

private:
    sqlite3_stmt* insertStatement(const QString& table, const QStringList& columns);

    QString path_;
    sqlite3* db_ = nullptr;
    HostCatalog catalog_;
    std::map<QString, sqlite3_stmt*> inserts_;
};

} // namespace hostdb
