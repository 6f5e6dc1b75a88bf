/*
 * Reads CSV one record at a time and converts each field to its column's type. Construction checks
 * the header and fills types_, one entry per column; first() then reads the first row and next()
 * the following ones, both through readRow(). Before first() the stream stands at its end, so
 * next() does nothing and value() gives null. Opening a file only adds the device and a name for
 * messages, and openRowsBeforeLegends() adds the test for the line at which to stop.
 */
#include "reports/r01/CsvRowStream.h"

#include "reports/r01/CsvLegends.h"

#include "dac/IsoDateTimeText.h"
#include "report/model/ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace r01 {

namespace {

// A field may be a megabyte long or hold terminal controls; a message shows its start only.
QString excerpt(const QString& text)
{
    constexpr qsizetype kShown = 40;
    QString shown;
    for (const QChar character : text.left(kShown)) {
        // Written as hexadecimal of at least two digits: a tab becomes \x09. The limit of 40
        // applies to the original characters, so the result can be longer.
        if (character.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(character.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += character;
    }
    if (text.size() > kShown)
        shown += QStringLiteral("… (%1 characters)").arg(text.size());
    return shown;
}

// Where a value stands, for messages: built only when one is needed.
struct Place {
    const QString& source;
    int row;
    const QString& column;

    QString text() const
    {
        // All three go into one arg() call, so a "%2" inside a source or column name is not taken
        // for a placeholder.
        return QStringLiteral("CSV %1, row %2, column %3").arg(source, QString::number(row), excerpt(column));
    }
};

// "once", "twice", "3 times".
QString timesText(qsizetype count)
{
    if (count == 1)
        return QStringLiteral("once");
    if (count == 2)
        return QStringLiteral("twice");
    return QStringLiteral("%1 times").arg(count);
}

QVariant typedValue(const QVariant& raw, CsvRows::ColumnType type, const Place& place)
{
    // A null stays null whatever the column's type, so it is never checked as a number or date.
    if (raw.isNull() || type == CsvRows::ColumnType::Text)
        return raw;
    const QString text = raw.toString();
    if (type == CsvRows::ColumnType::Number || type == CsvRows::ColumnType::Count) {
        bool ok = false;
        // The C locale makes the result independent of the user's settings.
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok || !std::isfinite(number)) {
            throw report::ReportError(QStringLiteral("%1: expected a number written with '.', found \"%2\"")
                                          .arg(place.text(), excerpt(text)));
        }
        if (type == CsvRows::ColumnType::Count
            && (number < 0 || number > CsvRows::kMaximumCount || number != std::floor(number))) {
            throw report::ReportError(
                QStringLiteral("%1: expected a whole quantity from 0 to %2, found \"%3\"")
                    .arg(place.text(), QString::number(CsvRows::kMaximumCount, 'f', 0), excerpt(text)));
        }
        return number;
    }
    // The two forms `r01 rows` prints, read without asking the time zone for every value.
    const std::optional<dac::IsoDateTimeText> read = dac::IsoDateTimeText::read(QStringView(text).trimmed());
    // A text that reads only to the minute is refused too, since the seconds are part of the
    // expected form.
    if (!read || read->precision == dac::IsoDateTimeText::Precision::Minute) {
        throw report::ReportError(QStringLiteral("%1: expected a date-time as YYYY-MM-DD HH:MM:SS, found \"%2\"")
                                      .arg(place.text(), excerpt(text)));
    }
    return read->toLocalDateTime();
}

} // namespace

std::unique_ptr<CsvRowStream> CsvRowStream::openFile(const QString& fileName, const CsvRows::ColumnTypes& types,
                                                     const QStringList& expectedColumns,
                                                     report::CsvRecordReader::EndLine endLine)
{
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly))
        throw report::ReportError(QStringLiteral("Cannot read the CSV file %1: %2").arg(fileName, file->errorString()));
    return std::make_unique<CsvRowStream>(QFileInfo(fileName).fileName(), std::move(file), types, expectedColumns,
                                          std::move(endLine));
}

std::unique_ptr<CsvRowStream> CsvRowStream::openRowsBeforeLegends(const QString& fileName,
                                                                  const CsvRows::ColumnTypes& types,
                                                                  const QStringList& expectedColumns)
{
    return openFile(fileName, types, expectedColumns, &CsvLegends::isSectionLine);
}

// device_ is initialised before reader_, which takes a reference to it; the constructor from text
// leaves device_ null.
CsvRowStream::CsvRowStream(const QString& name, std::unique_ptr<QIODevice> device, const CsvRows::ColumnTypes& types,
                           const QStringList& expectedColumns, report::CsvRecordReader::EndLine endLine)
    : device_(std::move(device))
    , reader_(name, *device_, QLatin1Char(','), std::move(endLine))
{
    checkColumns(types, expectedColumns);
}

CsvRowStream::CsvRowStream(const QString& name, const QString& text, const CsvRows::ColumnTypes& types,
                           const QStringList& expectedColumns, report::CsvRecordReader::EndLine endLine)
    : reader_(name, text, QLatin1Char(','), std::move(endLine))
{
    checkColumns(types, expectedColumns);
}

void CsvRowStream::checkColumns(const CsvRows::ColumnTypes& types, const QStringList& expectedColumns)
{
    const QStringList& columns = reader_.columns();
    QHash<QString, QList<int>> positions; // 1-based, by upper-case name
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QString& column = columns.at(c);
        if (column.trimmed().isEmpty()) {
            throw report::ReportError(
                QStringLiteral("CSV %1: the header line has an empty column name").arg(reader_.name()));
        }
        // Positions are gathered for all columns before any is judged, so the message can list
        // every place a repeated name stands.
        positions[column.trimmed().toUpper()].append(static_cast<int>(c + 1));
        types_.append(types.value(column.toUpper(), CsvRows::ColumnType::Text));
    }
    QHash<QString, int> expectedCounts;
    for (const QString& column : expectedColumns)
        ++expectedCounts[column.toUpper()];
    for (const QString& column : columns) {
        const QList<int>& at = positions.value(column.trimmed().toUpper());
        // A column that is not expected may still stand once. With GTA expected twice, two in the
        // header pass and a third is refused; fewer than expected is no error here.
        const int expected = std::max(1, expectedCounts.value(column.trimmed().toUpper()));
        if (at.size() <= expected)
            continue;
        QStringList numbers;
        for (const int position : at)
            numbers << QString::number(position);
        // More than `expected`, itself at least 1, means two positions or more, so something
        // remains to join: 3, 7 and 9 read as "3, 7 and 9".
        const QString last = numbers.takeLast();
        throw report::ReportError(QStringLiteral("CSV %1: the header line names column %2 %3 (columns %4 and %5), the "
                                                 "rows have it %6")
                                      .arg(reader_.name(), excerpt(column.trimmed()), timesText(at.size()),
                                           numbers.join(QStringLiteral(", ")), last, timesText(expected)));
    }
}

void CsvRowStream::first()
{
    if (!atStart_)
        reader_.rewind();
    // Cleared before reading, so a later first() rewinds even when this read throws.
    atStart_ = false;
    row_ = 0;
    readRow();
}

void CsvRowStream::next()
{
    if (!eof_)
        readRow();
}

QVariant CsvRowStream::value(int column) const
{
    if (eof_ || column < 0 || column >= values_.size())
        return {};
    return values_.at(column);
}

void CsvRowStream::readRow()
{
    // A row that fails leaves the stream at its end.
    eof_ = true;
    values_.clear();
    // Ends with eof_ set and no values, the same state a failed row leaves.
    if (!reader_.next(fields_))
        return;
    // Counts data rows from 1, without the header, and is raised before typing so that messages
    // name the row being read.
    ++row_;
    const QStringList& columns = reader_.columns();
    // Filled apart from values_, so a bad field halfway through the row does not leave part of it
    // visible.
    QVariantList values;
    values.reserve(fields_.size());
    // Relies on the reader giving no more fields than the header has columns, as types_ and
    // columns are indexed alike.
    for (qsizetype c = 0; c < fields_.size(); ++c)
        values.append(typedValue(fields_.at(c), types_.at(c), Place{reader_.name(), row_, columns.at(c)}));
    values_ = std::move(values);
    eof_ = false;
}

} // namespace r01
