/*
 * Opens an existing host database file, reads its catalog once and writes rows, settings and
 * company rights through it. insert() looks up each column in the catalog, converts the value to
 * the declared type and runs an INSERT cached for that list of columns; the other writing methods
 * run SQL text directly. Without begin(), each statement commits by itself. The catalog is not
 * read again, so a table created later through execute() stays unknown to insert().
 */
#include "hostdb/host/HostAdminConnection.h"

#include "hostdb/host/DateText.h"
#include "hostdb/host/HostLogins.h"
#include "hostdb/host/SqliteStatement.h"

#include "dac/DatabaseError.h"
#include "dac/FileKind.h"
#include "dac/NumericValue.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace hostdb {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw dac::DatabaseError(QStringLiteral("HOSTDB-ADMIN"), message);
}

QString describe(const QVariant& value)
{
    return QStringLiteral("%1 '%2'").arg(QLatin1String(value.typeName()), value.toString());
}

// The value as the column stores it; `where` names the column for messages.
QVariant columnValue(const QVariant& value, const QString& type, const QString& where)
{
    // Null passes for every type; a NOT NULL column refuses it only when the row is run.
    if (value.isNull())
        return QVariant();
    // Every accepted form ends as the same 19 characters, because mixed forms would not compare
    // correctly as text: the date 2024-03-05 becomes "2024-03-05 00:00:00", and the text "
    // 2024-03-05 07:30 " becomes "2024-03-05 07:30:00".
    if (type == QLatin1String("DATE")) {
        if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
            return toDateText(value.toDateTime());
        if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
            return toDateText(value.toDate());
        if (value.typeId() == QMetaType::QString) {
            if (const auto parsed = parseDateText(value.toString().trimmed()))
                return toDateText(*parsed);
        }
        fail(QStringLiteral("%1 is a DATE: expected a date, a date-time or text 'YYYY-MM-DD[ HH:MM[:SS]]', found %2")
                 .arg(where, describe(value)));
    }
    if (type.startsWith(QLatin1String("NUMBER"))) {
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        if (dac::isNumericValue(value))
            return value;
        bool ok = false;
        // The conversion is tried for any remaining type, but its result counts only for a
        // QString; a byte array holding "12" is still refused.
        const double number = value.toString().trimmed().toDouble(&ok);
        if (value.typeId() == QMetaType::QString && ok)
            return number;
        fail(QStringLiteral("%1 is a %2: expected a number, found %3").arg(where, type, describe(value)));
    }
    if (type.startsWith(QLatin1String("VARCHAR2"))) {
        // Qt can convert a byte array to QString, so canConvert() alone would let bytes into a
        // text column.
        if (value.typeId() == QMetaType::QByteArray || !value.canConvert<QString>())
            fail(QStringLiteral("%1 is a %2: expected text, found %3").arg(where, type, describe(value)));
        const QString text = value.toString();
        static const QRegularExpression length(QStringLiteral("\\((\\d+)\\)"));
        const QRegularExpressionMatch match = length.match(type);
        // For "VARCHAR2(3)" the capture is "3", so "ABCD" with 4 UTF-16 units is refused. A type
        // without a length in parentheses sets no limit.
        if (match.hasMatch() && text.size() > match.captured(1).toInt())
            fail(
                QStringLiteral("%1 is a %2: the value '%3' has %4 characters").arg(where, type, text).arg(text.size()));
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (type == QLatin1String("BLOB")) {
        if (value.typeId() != QMetaType::QByteArray)
            fail(QStringLiteral("%1 is a BLOB: expected bytes, found %2").arg(where, QLatin1String(value.typeName())));
        return value;
    }
    // Other declared types have no rule here and pass unconverted.
    return value;
}

} // namespace

HostAdminConnection::HostAdminConnection(const QString& path) : path_(path)
{
    if (!QFileInfo(path).isFile()) {
        const QString kind = dac::nonFileKind(path);
        fail(kind.isEmpty() ? QStringLiteral("host database file \"%1\" does not exist").arg(path)
                            : QStringLiteral("host database file \"%1\" is %2, not a regular file").arg(path, kind));
    }
    // Without SQLITE_OPEN_CREATE, a file that disappears after the check above gives an error
    // instead of a new empty database.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // must still be closed. It is null only when memory for it ran out.
        const QString reason = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close(db_);
        db_ = nullptr;
        fail(QStringLiteral("cannot open host database \"%1\": %2").arg(path, reason));
    }
    // A lock held by another connection is waited for up to 5 seconds before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 5000);
    // The destructor does not run when a constructor throws, so each failure from here on closes
    // the handle itself.
    try {
        catalog_ = HostCatalog::read(db_);
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
    if (!catalog_.hasTable(QStringLiteral("HOSTDB_SETTING"))) {
        sqlite3_close(db_);
        db_ = nullptr;
        fail(QStringLiteral("\"%1\" is not a host database: it has no table HOSTDB_SETTING").arg(path));
    }
}

HostAdminConnection::~HostAdminConnection()
{
    // Cached statements go first, since sqlite3_close() refuses to close while one is open.
    // Autocommit is off only inside a transaction, which is how an open one is recognised.
    for (auto& entry : inserts_)
        sqlite3_finalize(entry.second);
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

void HostAdminConnection::begin()
{
    // IMMEDIATE takes the write lock now, so a competing writer is met here and not at the first
    // insert.
    executeScript(db_, QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("starting a transaction"));
}

void HostAdminConnection::commit()
{
    executeScript(db_, QStringLiteral("COMMIT"), QStringLiteral("committing"));
}

void HostAdminConnection::rollback()
{
    executeScript(db_, QStringLiteral("ROLLBACK"), QStringLiteral("rolling back"));
}

sqlite3_stmt* HostAdminConnection::insertStatement(const QString& table, const QStringList& columns)
{
    // The line break separates the table from its columns, as in "DUVRA_VEN.ENTIDADE", break,
    // "ID_ENTIDADE,NOME". The same columns in another order make another key, as the placeholders
    // must follow that order.
    const QString key = table + QLatin1Char('\n') + columns.join(QLatin1Char(','));
    const auto found = inserts_.find(key);
    if (found != inserts_.end())
        return found->second;
    QStringList placeholders;
    for (qsizetype i = 0; i < columns.size(); ++i)
        placeholders << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(
            QStringLiteral("cannot prepare the insert into %1: %2").arg(table, QString::fromUtf8(sqlite3_errmsg(db_))));
    }
    // The map owns the statement until the destructor; callers must not finalize the pointer they
    // get.
    inserts_.emplace(key, stmt);
    return stmt;
}

void HostAdminConnection::insert(const QString& table, const QVariantMap& values)
{
    const QString name = table.trimmed().toUpper();
    const auto* columns = catalog_.columns(name);
    if (!columns)
        fail(QStringLiteral("insert: no table %1 in host database \"%2\"").arg(name, path_));
    if (values.isEmpty())
        fail(QStringLiteral("insert into %1: no column values given").arg(name));
    QStringList names;
    QVariantList converted;
    // The map is walked in key order, so rows with the same keys share one cached statement. names
    // and converted grow together and must stay parallel.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString column = it.key().trimmed().toUpper();
        // Column names go into the SQL unquoted, so only names found in the catalog get that far.
        const QString type = catalog_.columnType(name, column);
        if (type.isEmpty())
            fail(QStringLiteral("insert: table %1 has no column %2").arg(name, it.key()));
        names << column;
        converted << columnValue(it.value(), type, name + QLatin1Char('.') + column);
    }
    SqliteStatement statement(db_, insertStatement(name, names));
    for (qsizetype i = 0; i < converted.size(); ++i)
        statement.bind(static_cast<int>(i + 1), converted.at(i));
    // The error is thrown again to add the table's name to the engine's message.
    try {
        statement.run();
    } catch (const dac::DatabaseError& error) {
        fail(QStringLiteral("insert into %1 failed: %2").arg(name, error.driverMessage()));
    }
}

void HostAdminConnection::execute(const QString& sql, const QVariantList& values)
{
    SqliteStatement statement(db_, sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        statement.bind(static_cast<int>(i + 1), values.at(i));
    statement.run();
}

void HostAdminConnection::setClockOffsetSeconds(qint64 seconds)
{
    execute(QStringLiteral("INSERT OR REPLACE INTO HOSTDB_SETTING (NAME, VALUE) VALUES ('CLOCK_OFFSET_SECONDS', ?)"),
            {QString::number(seconds)});
}

qint64 HostAdminConnection::clockOffsetSeconds() const
{
    return hostdb::clockOffsetSeconds(db_);
}

void HostAdminConnection::grantCompany(const QString& user, double company)
{
    // The user is looked up first, so a mistyped name is reported as such.
    SqliteStatement known(db_, QStringLiteral("SELECT 1 FROM HOSTDB_USER WHERE USER_NAME = ?"));
    known.bind(1, user.trimmed().toUpper());
    if (!known.step())
        fail(QStringLiteral("no user %1 in host database \"%2\"").arg(user.trimmed().toUpper(), path_));
    execute(QStringLiteral("INSERT OR IGNORE INTO HOSTDB_USER_EMPRESA (USER_NAME, CODIGO_EMPRESA) VALUES (?, ?)"),
            {user.trimmed().toUpper(), company});
}

void HostAdminConnection::setAllCompanies(const QString& user, bool allCompanies)
{
    const QString name = user.trimmed().toUpper();
    SqliteStatement update(db_, QStringLiteral("UPDATE HOSTDB_USER SET ALL_COMPANIES = ? WHERE USER_NAME = ?"));
    update.bind(1, allCompanies ? 1 : 0);
    update.bind(2, name);
    update.run();
    // SQLite counts matched rows even if the value was already the same, so 0 means that the user
    // does not exist. The count must be read before another write on this connection.
    if (sqlite3_changes(db_) == 0)
        fail(QStringLiteral("no user %1 in host database \"%2\"").arg(name, path_));
}

} // namespace hostdb
