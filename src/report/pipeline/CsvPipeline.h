#pragma once

#include "report/pipeline/MemoryPipeline.h"

namespace report {

class CsvRecordReader;

// Rows read from CSV text and held in memory, in the form CsvRecordReader reads: the first line
// names the columns, every other line is a row. Fields are separated by the separator and may
// be quoted with '"' ("" inside quotes is a quote; quoted fields may span lines). Every value
// is text; an empty field is null.
class CsvPipeline : public MemoryPipeline {
public:
    // Throws ReportError naming the line for an unclosed quote or a row of the wrong length.
    static CsvPipeline fromText(const QString& name, const QString& text, QChar separator = QLatin1Char(','));
    static CsvPipeline fromFile(const QString& fileName, QChar separator = QLatin1Char(','));

private:
    CsvPipeline(QString name, QStringList columns) : MemoryPipeline(std::move(name), std::move(columns)) {}
    static CsvPipeline readAll(CsvRecordReader& reader);
};

} // namespace report
