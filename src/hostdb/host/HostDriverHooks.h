#pragma once

#include "dac/DriverHooks.h"

#include <QMutex>
#include <QString>

#include <map>
#include <memory>

namespace hostdb {

class HostSession;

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
    std::map<QString, std::shared_ptr<HostSession>> sessions_;  // by Qt connection name
};

} // namespace hostdb
