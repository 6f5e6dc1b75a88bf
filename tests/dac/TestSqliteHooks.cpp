/*
 * Implements driver hooks that let tests run on Qt's SQLite driver. Opening and closing sessions
 * move counters that a test can read, and translation carries the test's column hints along. Those
 * hints come back in declaredColumnType when SQLite has no declared type to offer. Dates are
 * written and read with one shared format.
 */
#include "TestSqliteHooks.h"

#include "dac/DatabaseError.h"
#include "dac/DriverRegistry.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

#include <cstring>

namespace dac::test {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

void TestSqliteHooks::beforeOpen(QSqlDatabase&)
{}

void TestSqliteHooks::sessionOpened(QSqlDatabase&, const QString&, const QString& password)
{
    // An empty requiredPassword accepts every login. A refused one throws before the count below,
    // so sessionsOpened holds accepted logins.
    if (!requiredPassword.isEmpty() && password != requiredPassword)
        throw DatabaseError(QStringLiteral("1017"), QStringLiteral("invalid username/password; logon denied"));
    ++sessionsOpened;
}

void TestSqliteHooks::sessionClosing(QSqlDatabase&)
{
    ++sessionsClosing;
}

Translation TestSqliteHooks::translate(const QString& oracleText)
{
    return Translation{oracleText, columnHints};
}

QString TestSqliteHooks::declaredColumnType(const QSqlQuery& query, int column, const Translation& translation)
{
    const QVariant handle = query.result()->handle();
    // The handle is a plain pointer inside a QVariant, so its type name must be checked before the
    // cast.
    if (handle.isValid() && std::strcmp(handle.typeName(), "sqlite3_stmt*") == 0) {
        sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
        // SQLite returns null for a column that is an expression, which leads to the hint below.
        if (const char* declared = statement ? sqlite3_column_decltype(statement, column) : nullptr)
            return QString::fromUtf8(declared);
    }
    // value() yields an empty string when there is no hint for this column.
    return translation.columnTypes.value(column);
}

QVariant TestSqliteHooks::toDriverValue(const QVariant& value, FieldType type)
{
    if (type == FieldType::DateTime)
        return value.toDateTime().toString(kDateFormat);
    return value;
}

QVariant TestSqliteHooks::fromDriverValue(const QVariant& raw, FieldType type)
{
    switch (type) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
        return raw.toInt();
    case FieldType::Double:
        return raw.toDouble();
    case FieldType::DateTime:
        // Text in another layout gives an invalid QDateTime.
        return QDateTime::fromString(raw.toString(), kDateFormat);
    case FieldType::Text:
        return raw.toString();
    case FieldType::Binary:
        return raw.toByteArray();
    case FieldType::Decimal:
    case FieldType::Unknown:
        break;
    }
    return raw;
}

std::shared_ptr<TestSqliteHooks> registerTestSqlite(const QString& driverId)
{
    auto hooks = std::make_shared<TestSqliteHooks>();
    // The registry entry and the caller share one object, so settings changed after registration
    // still take effect.
    registerDriver(driverId, DriverEntry{QStringLiteral("QSQLITE"), hooks, {}});
    return hooks;
}

} // namespace dac::test
