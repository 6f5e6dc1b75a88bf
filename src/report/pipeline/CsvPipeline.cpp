#include "report/pipeline/CsvPipeline.h"

#include "report/model/ReportError.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace report {

namespace {

struct CsvRecord {
    int line;  // where the record starts, 1-based
    QStringList fields;
};

std::vector<CsvRecord> parseRecords(const QString& name, const QString& text, QChar separator)
{
    std::vector<CsvRecord> records;
    CsvRecord record{1, {}};
    QString field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    bool recordHasData = false;
    int line = 1;
    int quoteLine = 0;

    auto endField = [&] {
        record.fields.append(field);
        field.clear();
        fieldWasQuoted = false;
    };
    auto endRecord = [&] {
        if (recordHasData || !record.fields.isEmpty() || !field.isEmpty()) {
            endField();
            records.push_back(std::move(record));
        }
        record = CsvRecord{line, {}};
        field.clear();
        recordHasData = false;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field.append(c);
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty() && !fieldWasQuoted) {
            quoted = true;
            fieldWasQuoted = true;
            recordHasData = true;
            quoteLine = line;
        } else if (c == separator) {
            endField();
            recordHasData = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++line;
            endRecord();
        } else {
            field.append(c);
            recordHasData = true;
        }
    }
    if (quoted) {
        throw ReportError(QStringLiteral("CSV %1: the quoted field opened on line %2 is never closed")
                              .arg(name)
                              .arg(quoteLine));
    }
    endRecord();
    return records;
}

}  // namespace

CsvPipeline CsvPipeline::fromText(const QString& name, const QString& text, QChar separator)
{
    std::vector<CsvRecord> records = parseRecords(name, text, separator);
    if (records.empty())
        throw ReportError(QStringLiteral("CSV %1: expected a first line with the column names, found nothing").arg(name));
    CsvPipeline pipeline(name, records.front().fields);
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        if (record.fields.size() != records.front().fields.size()) {
            throw ReportError(QStringLiteral("CSV %1, line %2: %3 fields, expected %4 (%5)")
                                  .arg(name)
                                  .arg(record.line)
                                  .arg(record.fields.size())
                                  .arg(records.front().fields.size())
                                  .arg(records.front().fields.join(QStringLiteral(", "))));
        }
        QVariantList values;
        values.reserve(record.fields.size());
        for (const QString& field : record.fields)
            values.append(field.isEmpty() ? QVariant() : QVariant(field));
        pipeline.addRow(values);
    }
    return pipeline;
}

CsvPipeline CsvPipeline::fromFile(const QString& fileName, QChar separator)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Cannot read the CSV file %1: %2").arg(fileName, file.errorString()));
    return fromText(QFileInfo(fileName).fileName(), QString::fromUtf8(file.readAll()), separator);
}

}  // namespace report
