#pragma once

#include "dac/DatabaseError.h"
#include "dac/DriverHooks.h"
#include "hostdb/translator/Translator.h"

#include <QMutex>
#include <QString>

#include <map>
#include <memory>

namespace hostdb {

class HostSession;

// The translator's outcome as the data-access layer takes it.
dac::Translation toDacTranslation(const TranslatedStatement& statement);
// A translation failure as dac::DatabaseError (code "HOSTDB-TRANSLATE"): the message bounded and
// escaped, with its line:column ("MERGE statement is not supported at 1:1"); the statement line a
// masked excerpt of the failing line around the failure, or "SET ROLE ***" when none of the
// statement may be shown.
dac::DatabaseError toDatabaseError(const TranslationError& error, const QString& oracleText);

// The development host database as a dac driver plug-in over Qt's QSQLITE driver. One
// instance serves every connection; each open connection has its own HostSession.
class HostDriverHooks final : public dac::DriverHooks {
public:
    HostDriverHooks();
    ~HostDriverHooks() override;

    void beforeOpen(QSqlDatabase& db) override;
    void sessionOpened(QSqlDatabase& db, const QString& userName, const QString& password) override;
    void sessionClosing(QSqlDatabase& db) override;
    dac::Translation translate(const QString& oracleText) override;
    QString declaredColumnType(const QSqlQuery& query, int column, const dac::Translation& translation) override;
    QVariant toDriverValue(const QVariant& value, dac::FieldType type) override;
    QVariant fromDriverValue(const QVariant& raw, dac::FieldType type) override;

private:
    std::shared_ptr<HostSession> openSession(QSqlDatabase& db, const QString& userName);

    QMutex mutex_;
    std::map<QString, std::shared_ptr<HostSession>> sessions_; // by Qt connection name
};

} // namespace hostdb
