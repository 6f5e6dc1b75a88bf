#pragma once

#include "dac/DriverHooks.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace dac::test {

// A minimal plug-in for Qt's SQLite driver: passes statements through unchanged, reports the
// declared column types SQLite keeps, and stores dates as 'YYYY-MM-DD HH:MM:SS' text.
class TestSqliteHooks : public DriverHooks {
public:
    void beforeOpen(QSqlDatabase& db) override;
    void sessionOpened(QSqlDatabase& db, const QString& userName, const QString& password) override;
    void sessionClosing(QSqlDatabase& db) override;
    Translation translate(const QString& oracleText) override;
    QString declaredColumnType(const QSqlQuery& query, int column, const Translation& translation) override;
    QVariant toDriverValue(const QVariant& value, FieldType type) override;
    QVariant fromDriverValue(const QVariant& raw, FieldType type) override;

    int sessionsOpened = 0;
    int sessionsClosing = 0;
    // When set, a login with another password is refused the way a server refuses it.
    QString requiredPassword;
    // Handed out as the translation's column types, for statements whose columns SQLite
    // cannot declare.
    QStringList columnHints;
};

// Registers `driverId` backed by QSQLITE with fresh hooks and returns them.
std::shared_ptr<TestSqliteHooks> registerTestSqlite(const QString& driverId = QStringLiteral("TestSQLite"));

} // namespace dac::test
