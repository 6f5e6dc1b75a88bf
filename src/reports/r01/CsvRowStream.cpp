#include "reports/r01/CsvRowStream.h"

#include "reports/r01/CsvLegends.h"

#include "dac/IsoDateTimeText.h"
#include "report/model/ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace r01 {

namespace {

// A field may be a megabyte long or hold terminal controls; a message shows its start only.
QString excerpt(const QString& text)
{
    constexpr qsizetype kShown = 40;
    QString shown;
    for (const QChar character : text.left(kShown)) {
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
        return QStringLiteral("CSV %1, row %2, column %3").arg(source, QString::number(row), excerpt(column));
    }
};

QVariant typedValue(const QVariant& raw, CsvRows::ColumnType type, const Place& place)
{
    if (raw.isNull() || type == CsvRows::ColumnType::Text)
        return raw;
    const QString text = raw.toString();
    if (type == CsvRows::ColumnType::Number || type == CsvRows::ColumnType::Count) {
        bool ok = false;
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok || !std::isfinite(number)) {
            throw report::ReportError(QStringLiteral("%1: expected a number written with '.', found \"%2\"")
                                          .arg(place.text(), excerpt(text)));
        }
        if (type == CsvRows::ColumnType::Count
            && (number < 0 || number > CsvRows::kMaximumCount || number != std::floor(number))) {
            throw report::ReportError(QStringLiteral("%1: expected a whole quantity from 0 to %2, found \"%3\"")
                                          .arg(place.text(), QString::number(CsvRows::kMaximumCount, 'f', 0),
                                               excerpt(text)));
        }
        return number;
    }
    // The two forms `r01 rows` prints, read without asking the time zone for every value.
    const std::optional<dac::IsoDateTimeText> read = dac::IsoDateTimeText::read(QStringView(text).trimmed());
    if (!read || read->precision == dac::IsoDateTimeText::Precision::Minute) {
        throw report::ReportError(QStringLiteral("%1: expected a date-time as YYYY-MM-DD HH:MM:SS, found \"%2\"")
                                      .arg(place.text(), excerpt(text)));
    }
    return read->toLocalDateTime();
}

} // namespace

std::unique_ptr<CsvRowStream> CsvRowStream::openFile(const QString& fileName, const CsvRows::ColumnTypes& types,
                                                     report::CsvRecordReader::EndLine endLine)
{
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly))
        throw report::ReportError(QStringLiteral("Cannot read the CSV file %1: %2").arg(fileName, file->errorString()));
    return std::make_unique<CsvRowStream>(QFileInfo(fileName).fileName(), std::move(file), types, std::move(endLine));
}

std::unique_ptr<CsvRowStream> CsvRowStream::openRowsBeforeLegends(const QString& fileName,
                                                                  const CsvRows::ColumnTypes& types)
{
    return openFile(fileName, types, &CsvLegends::isSectionLine);
}

CsvRowStream::CsvRowStream(const QString& name, std::unique_ptr<QIODevice> device, const CsvRows::ColumnTypes& types,
                           report::CsvRecordReader::EndLine endLine)
    : device_(std::move(device)), reader_(name, *device_, QLatin1Char(','), std::move(endLine))
{
    checkColumns(types);
}

CsvRowStream::CsvRowStream(const QString& name, const QString& text, const CsvRows::ColumnTypes& types,
                           report::CsvRecordReader::EndLine endLine)
    : reader_(name, text, QLatin1Char(','), std::move(endLine))
{
    checkColumns(types);
}

void CsvRowStream::checkColumns(const CsvRows::ColumnTypes& types)
{
    for (const QString& column : reader_.columns()) {
        if (column.trimmed().isEmpty()) {
            throw report::ReportError(
                QStringLiteral("CSV %1: the header line has an empty column name").arg(reader_.name()));
        }
        types_.append(types.value(column.toUpper(), CsvRows::ColumnType::Text));
    }
}

void CsvRowStream::first()
{
    if (!atStart_)
        reader_.rewind();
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
    if (!reader_.next(fields_))
        return;
    ++row_;
    const QStringList& columns = reader_.columns();
    QVariantList values;
    values.reserve(fields_.size());
    for (qsizetype c = 0; c < fields_.size(); ++c)
        values.append(typedValue(fields_.at(c), types_.at(c), Place{reader_.name(), row_, columns.at(c)}));
    values_ = std::move(values);
    eof_ = false;
}

} // namespace r01
