#include "reports/r01/CsvRows.h"

#include "report/pipeline/CsvPipeline.h"
#include "report/model/ReportError.h"

#include <QDateTime>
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

QVariant typedValue(const QVariant& raw, CsvRows::ColumnType type, const QString& where)
{
    if (raw.isNull() || type == CsvRows::ColumnType::Text)
        return raw;
    const QString text = raw.toString();
    if (type == CsvRows::ColumnType::Number || type == CsvRows::ColumnType::Count) {
        bool ok = false;
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok || !std::isfinite(number))
            throw report::ReportError(
                QStringLiteral("%1: expected a number written with '.', found \"%2\"").arg(where, excerpt(text)));
        if (type == CsvRows::ColumnType::Count
            && (number < 0 || number > CsvRows::kMaximumCount || number != std::floor(number))) {
            throw report::ReportError(QStringLiteral("%1: expected a whole quantity from 0 to %2, found \"%3\"")
                                          .arg(where, QString::number(CsvRows::kMaximumCount, 'f', 0), excerpt(text)));
        }
        return number;
    }
    QDateTime value = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!value.isValid()) {
        const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            value = QDateTime(date, QTime(0, 0));
    }
    if (!value.isValid()) {
        throw report::ReportError(
            QStringLiteral("%1: expected a date-time as YYYY-MM-DD HH:MM:SS, found \"%2\"").arg(where, excerpt(text)));
    }
    return value;
}

} // namespace

CsvRows CsvRows::fromText(const QString& name, const QString& text, const ColumnTypes& types)
{
    report::CsvPipeline source = report::CsvPipeline::fromText(name, text);
    const QStringList columns = source.columnNames();
    QList<ColumnType> columnTypes;
    for (const QString& column : columns) {
        if (column.trimmed().isEmpty())
            throw report::ReportError(QStringLiteral("CSV %1: the header line has an empty column name").arg(name));
        columnTypes.append(types.value(column.toUpper(), ColumnType::Text));
    }
    CsvRows rows(name, columns);
    int rowNumber = 1;
    for (source.first(); !source.eof(); source.next(), ++rowNumber) {
        QVariantList values;
        values.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c) {
            const QString where =
                QStringLiteral("CSV %1, row %2, column %3").arg(name, QString::number(rowNumber), excerpt(columns.at(c)));
            values.append(typedValue(source.value(c), columnTypes.at(c), where));
        }
        rows.addRow(values);
    }
    return rows;
}

CsvRows CsvRows::fromFile(const QString& fileName, const ColumnTypes& types)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw report::ReportError(QStringLiteral("Cannot read the CSV file %1: %2").arg(fileName, file.errorString()));
    return fromText(QFileInfo(fileName).fileName(), QString::fromUtf8(file.readAll()), types);
}

const CsvRows::ColumnTypes& CsvRows::r01Types()
{
    static const ColumnTypes types = {
        {QStringLiteral("CODIGO_EMPRESA"), ColumnType::Number},
        {QStringLiteral("P_DATA_ABATE"), ColumnType::DateTime},
        {QStringLiteral("SEQUENCIA_QUEBRA"), ColumnType::Number},
        {QStringLiteral("DATA_CHEGADA"), ColumnType::DateTime},
        {QStringLiteral("QUANTIDADE_BOI"), ColumnType::Count},
        {QStringLiteral("QUANTIDADE_VACA"), ColumnType::Count},
        {QStringLiteral("QUANTIDADE_TOTAL"), ColumnType::Count},
        {QStringLiteral("INDICE_SEQUENCIA"), ColumnType::Number},
        {QStringLiteral("PRIORIDADE"), ColumnType::Number},
        {QStringLiteral("QTDE"), ColumnType::Count},
        {QStringLiteral("MOTIVO"), ColumnType::Number},
    };
    return types;
}

} // namespace r01
