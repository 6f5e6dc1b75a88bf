/*
 * Wraps a SQLite statement so that SQLite errors become dac::DatabaseError and values travel as Qt
 * types. A caller binds values, calls step until it returns false, and reads columns while a row
 * is current. The destructor finalizes a statement prepared here, but only resets a cached one for
 * its next use. executeScript stands apart and runs whole scripts on the connection.
 */
#include "hostdb/host/SqliteStatement.h"

#include "dac/DatabaseError.h"
#include "dac/NumericValue.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

[[noreturn]] void raise(sqlite3* db, const QString& sql)
{
    // Reads the connection's last error, so no other SQLite call that could replace it may come
    // between the failure and this line. Only the first line of the SQL goes into the exception.
    throw dac::DatabaseError(QString::number(sqlite3_extended_errcode(db)), QString::fromUtf8(sqlite3_errmsg(db)),
                             sql.section(QLatin1Char('\n'), 0, 0));
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : db_(db), stmt_(nullptr), owned_(true)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, nullptr) != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the handle is dealt with here.
        // After a failed prepare it is null, which finalize accepts without touching the error
        // that raise reads.
        sqlite3_finalize(stmt_);
        raise(db_, sql);
    }
}

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* cached) : db_(db), stmt_(cached), owned_(false)
{}

SqliteStatement::~SqliteStatement()
{
    if (owned_) {
        sqlite3_finalize(stmt_);
    } else {
        // The reset comes first because SQLite refuses new bindings on a statement that is still
        // in the middle of its rows.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

void SqliteStatement::bind(int position, const QVariant& value)
{
    int rc = SQLITE_OK;
    // Null is tested first, or a typed null would reach a later branch and be bound as that type's
    // default value.
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else if (dac::isIntegerValue(value)) {
        rc = sqlite3_bind_int64(stmt_, position, value.toLongLong());
    } else if (dac::isNumericValue(value)) {
        rc = sqlite3_bind_double(stmt_, position, value.toDouble());
    } else if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array is gone before the
        // statement is stepped.
        rc = sqlite3_bind_blob64(stmt_, position, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                 SQLITE_TRANSIENT);
    } else {
        const QByteArray utf8 = value.toString().toUtf8();
        rc = sqlite3_bind_text64(stmt_, position, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK)
        raise(db_, QString::fromUtf8(sqlite3_sql(stmt_)));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    raise(db_, QString::fromUtf8(sqlite3_sql(stmt_)));
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

qint64 SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its byte count, because fetching may convert the value and the
    // count must describe the converted form.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column));
}

QByteArray SqliteStatement::blob(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return QByteArray(data, sqlite3_column_bytes(stmt_, column));
}

QVariant SqliteStatement::value(int column) const
{
    // The type is asked before a value is read, as reading may convert the column and leave its
    // type undefined.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(int64(column)));
    case SQLITE_FLOAT:
        return QVariant(real(column));
    case SQLITE_TEXT:
        return QVariant(text(column));
    case SQLITE_BLOB:
        return QVariant(blob(column));
    default:
        return QVariant();
    }
}

void executeScript(sqlite3* db, const QString& script, const QString& what)
{
    char* message = nullptr;
    // Execution stops at the first failing statement; those before it keep their effect unless the
    // script opened a transaction.
    if (sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(db));
        // The message belongs to SQLite and is released only after its text was copied; a null
        // pointer is accepted.
        sqlite3_free(message);
        throw dac::DatabaseError(QString::number(sqlite3_extended_errcode(db)), what + QStringLiteral(": ") + text);
    }
}

} // namespace hostdb
