/*
 * Turns rows of values into CSV text on a device the caller owns. writeQuery sends the column
 * names and then each row down one path: writeValues makes text of the values with formatValue,
 * and writeRecord quotes, joins and writes them. The device must be open for writing and outlive
 * the writer, which keeps only a reference.
 */
#include "r01/CsvWriter.h"

#include "dac/Query.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QTime>

#include <charconv>
#include <cmath>

namespace r01tool {

void CsvWriter::writeRecord(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted.append(quoteField(field));
    device_.write(quoted.join(QLatin1Char(',')).toUtf8());
    device_.write("\r\n");
}

void CsvWriter::writeValues(const std::vector<QVariant>& values)
{
    QStringList fields;
    fields.reserve(static_cast<qsizetype>(values.size()));
    for (const QVariant& value : values)
        fields.append(formatValue(value));
    writeRecord(fields);
}

int CsvWriter::writeQuery(dac::Query& query)
{
    QStringList names;
    for (int i = 0; i < query.fieldCount(); ++i)
        names.append(query.fieldName(i));
    writeRecord(names);
    // Counts data rows only, so an empty query writes the header and returns 0.
    int rows = 0;
    std::vector<QVariant> values(static_cast<std::size_t>(query.fieldCount()));
    for (query.first(); !query.eof(); query.next()) {
        for (int i = 0; i < query.fieldCount(); ++i)
            values[static_cast<std::size_t>(i)] = query.field(i).value();
        writeValues(values);
        ++rows;
    }
    return rows;
}

QString CsvWriter::formatValue(const QVariant& value)
{
    // Tested before the type, since a null of a numeric type would otherwise come out as 0.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        // A date gets a time part so that it has the same shape as a date-time: 2024-03-05
        // normally becomes 2024-03-05 00:00:00.
        return value.toDate().startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return value.toString();
    }
}

QString CsvWriter::formatNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // The shortest text that reads back as the same double, never in exponent form.
    char buffer[400];
    // Fixed notation can be long: the largest double has 309 digits and the smallest needs over
    // 320 decimals, which 400 characters hold. 0.1 gives 0.1, 12.0 gives 12.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString CsvWriter::quoteField(const QString& field)
{
    const bool needsQuotes = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'))
        || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return field;
    QString doubled = field;
    // Doubling comes before the outer quotes are added, or those would be doubled too: a"b becomes
    // a""b, then "a""b".
    doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

} // namespace r01tool
