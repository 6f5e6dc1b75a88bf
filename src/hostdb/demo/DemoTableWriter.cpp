/*
 * Prepares one INSERT when constructed and reuses it for each row: insert() checks the number of
 * values, resets the statement, binds the values from left to right and steps it once. A value
 * that fails its check throws before the step, so no partial row is written, and the row counter
 * moves only after success. No transaction is opened here; grouping rows is left to the owner of
 * the connection, which must outlive the writer.
 */
#include "hostdb/demo/DemoTableWriter.h"

#include "dac/DatabaseError.h"
#include "dac/NumericValue.h"
#include "hostdb/host/HostAdminConnection.h"

#include <QByteArray>

#include <sqlite3.h>

namespace hostdb::demo {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw dac::DatabaseError(QStringLiteral("HOSTDB-DEMO"), message);
}

// "VARCHAR2(100)" -> 100; 0 for other types.
int declaredTextLength(const QString& type)
{
    if (!type.startsWith(QLatin1String("VARCHAR2(")))
        return 0;
    // The prefix has 9 characters and the closing parenthesis is one more: "VARCHAR2(100)" has 13,
    // so mid(9, 3) gives "100". Text that toInt() cannot read gives 0, which turns the length
    // check off.
    return type.mid(9, type.size() - 10).toInt();
}

} // namespace

DemoTableWriter::DemoTableWriter(HostAdminConnection& admin, QString table, QStringList columns)
    : table_(std::move(table))
    , columns_(std::move(columns))
{
    for (const QString& column : columns_) {
        // An unknown table gives an empty type too, so it ends in the same message, at its first
        // column.
        const QString type = admin.catalog().columnType(table_, column);
        if (type.isEmpty())
            fail(QStringLiteral("the host table %1 has no column %2").arg(table_, column));
        textLengths_.push_back(declaredTextLength(type));
    }
    QStringList placeholders;
    for (qsizetype i = 0; i < columns_.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    // The quotes make the dotted name one identifier; without them SQLite would look for a table
    // GTA in a database named DUVRA_PEC.
    const QByteArray sql =
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(table_, columns_.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")))
            .toUtf8();
    if (sqlite3_prepare_v3(admin.handle(), sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr)
        != SQLITE_OK) {
        // The reason is copied before the next SQLite call can replace it. The destructor does not
        // run when a constructor throws, so the statement is released here.
        const QString reason = QString::fromUtf8(sqlite3_errmsg(admin.handle()));
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        fail(QStringLiteral("cannot prepare the insert into %1: %2").arg(table_, reason));
    }
}

DemoTableWriter::~DemoTableWriter()
{
    sqlite3_finalize(statement_);
}

void DemoTableWriter::bind(int position, const QVariant& value)
{
    // SQLite counts parameters from 1, columns_ and textLengths_ from 0.
    const int index = position + 1;
    if (value.isNull()) {
        sqlite3_bind_null(statement_, index);
        return;
    }
    // Integers are taken out first and bound as 64 bits; a double would lose digits above 2^53.
    if (dac::isIntegerValue(value)) {
        sqlite3_bind_int64(statement_, index, value.toLongLong());
        return;
    }
    if (dac::isNumericValue(value)) {
        sqlite3_bind_double(statement_, index, value.toDouble());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local array is gone by the
        // time insert() steps the statement.
        sqlite3_bind_blob64(statement_, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                            SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QString: {
        const QString text = value.toString();
        if (text.isEmpty()) {
            sqlite3_bind_null(statement_, index);
            return;
        }
        const int length = textLengths_[static_cast<std::size_t>(position)];
        // The size is in UTF-16 units, not in bytes: "São" counts as 3 although its UTF-8 form has
        // 4 bytes.
        if (length > 0 && text.size() > length)
            fail(QStringLiteral("row %1 of %2: %3 is a VARCHAR2(%4), found '%5' (%6 characters)")
                     .arg(rowCount_ + 1)
                     .arg(table_, columns_[position])
                     .arg(length)
                     .arg(text)
                     .arg(text.size()));
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text64(statement_, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    default:
        fail(QStringLiteral("row %1 of %2: %3 expects a number, a text or bytes, found a %4")
                 .arg(rowCount_ + 1)
                 .arg(table_, columns_[position], QLatin1String(value.typeName())));
    }
}

void DemoTableWriter::insert(std::initializer_list<QVariant> values)
{
    if (static_cast<qsizetype>(values.size()) != columns_.size())
        fail(QStringLiteral("insert into %1: expected %2 values, found %3")
                 .arg(table_)
                 .arg(columns_.size())
                 .arg(values.size()));
    // SQLite refuses new bindings on a stepped statement until it is reset. A reset keeps the old
    // bindings, so the count check above also ensures that no value of the previous row is carried
    // over.
    sqlite3_reset(statement_);
    int position = 0;
    for (const QVariant& value : values)
        bind(position++, value);
    if (sqlite3_step(statement_) != SQLITE_DONE) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement_)));
        sqlite3_reset(statement_);
        fail(QStringLiteral("cannot insert row %1 into %2: %3").arg(rowCount_ + 1).arg(table_, reason));
    }
    ++rowCount_;
}

} // namespace hostdb::demo
