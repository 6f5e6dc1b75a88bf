/*
 * Reads a statement's result in two steps that the caller drives: read() copies out the next row
 * just as the driver gives it, and convert() rewrites such a row in place once the column types
 * are decided. Names and declared types are collected once, in the constructor, and their number
 * sets the width of each row read. A driver failure leaves as a DatabaseError whose text has the
 * given secrets scrubbed.
 */
#include "dac/ResultReader.h"

#include "dac/DatabaseError.h"
#include "dac/DriverHooks.h"
#include "dac/StatementTrace.h"
#include "dac/ValueConversion.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace dac {

namespace {

QString sqlErrorMessage(const QSqlError& error)
{
    const QString database = error.databaseText().trimmed();
    return database.isEmpty() ? error.driverText().trimmed() : database;
}

} // namespace

DatabaseError statementError(const QSqlError& error, const QString& firstLine, const QStringList& secrets)
{
    return DatabaseError(error.nativeErrorCode(), redact(sqlErrorMessage(error), secrets), firstLine);
}

ResultReader::ResultReader(std::unique_ptr<QSqlQuery> query, DriverHooks* hooks,
                           std::optional<PlainDriverReading> plain, const Translation& translation, QString firstLine,
                           QStringList secrets)
    : query_(std::move(query))
    , hooks_(hooks)
    , plain_(std::move(plain))
    , firstLine_(std::move(firstLine))
    , secrets_(std::move(secrets))
{
    const QSqlRecord record = query_->record();
    for (int i = 0; i < record.count(); ++i) {
        names_.push_back(record.fieldName(i));
        // Without hooks, plain_ must hold a value, since it is dereferenced here unchecked.
        declared_.push_back(hooks_ ? hooks_->declaredColumnType(*query_, i, translation)
                                   : plain_->declaredType(record.field(i)));
    }
}

ResultReader::~ResultReader() = default;

bool ResultReader::read(std::vector<QVariant>& row)
{
    if (!query_->next()) {
        // next() returns false at the end and on failure alike; without this test a broken fetch
        // would pass for a shorter result.
        if (query_->lastError().type() != QSqlError::NoError)
            throw statementError(query_->lastError(), firstLine_, secrets_);
        return false;
    }
    const int count = columnCount();
    row.clear();
    row.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        row.push_back(query_->value(i));
    return true;
}

void ResultReader::convert(std::vector<QVariant>& row, const std::vector<FieldType>& types) const
{
    // types needs an entry for each value of the row, in column order.
    for (std::size_t i = 0; i < row.size(); ++i) {
        QVariant& value = row[i];
        if (value.isNull())
            value = QVariant();
        else
            value = hooks_ ? hooks_->fromDriverValue(value, types[i]) : fromPlainDriverValue(value, types[i]);
    }
}

} // namespace dac
