#pragma once

#include "reports/r01/CsvRows.h"

#include "report/pipeline/CsvRecordReader.h"
#include "report/pipeline/Pipeline.h"

#include <QIODevice>
#include <QList>
#include <QVariantList>

#include <memory>

namespace r01 {

// The rows of CSV in the form of CsvRows, read one at a time as the report asks for them, so a
// long file needs the memory of one row. Values are typed as CsvRows types them, with the same
// checks and messages; a bad value or a row of the wrong length throws report::ReportError from
// first() or next(), naming the source, the row (or line) and the column.
//
// A column name stands once in the header, or as often as in `expectedColumns`, the columns the
// rows are expected to have in the order their statement gives them: version 8's rows name GTA
// twice, and a header's occurrences of such a name stand for the expected ones in order. Any
// other repeated name is refused at opening, naming it: a report would read one of the two
// columns and silently drop the other.
class CsvRowStream : public report::Pipeline {
public:
    // The rows of a file, named by the file's name. Throws report::ReportError when the file
    // cannot be read or its header is missing or has an empty column name.
    static std::unique_ptr<CsvRowStream> openFile(const QString& fileName, const CsvRows::ColumnTypes& types,
                                                  const QStringList& expectedColumns = {},
                                                  report::CsvRecordReader::EndLine endLine = {});
    // The receiving rows of a file: up to its end or to the first line that names a legend
    // section (CsvLegends), so the file `r01 rows --legends` prints serves.
    static std::unique_ptr<CsvRowStream> openRowsBeforeLegends(const QString& fileName,
                                                               const CsvRows::ColumnTypes& types,
                                                               const QStringList& expectedColumns = {});

    CsvRowStream(const QString& name, std::unique_ptr<QIODevice> device, const CsvRows::ColumnTypes& types,
                 const QStringList& expectedColumns = {}, report::CsvRecordReader::EndLine endLine = {});
    CsvRowStream(const QString& name, const QString& text, const CsvRows::ColumnTypes& types,
                 const QStringList& expectedColumns = {}, report::CsvRecordReader::EndLine endLine = {});

    QString name() const override { return reader_.name(); }
    QStringList columnNames() const override { return reader_.columns(); }
    // Reads from the start again: a file is read once more.
    void first() override;
    void next() override;
    bool eof() const override { return eof_; }
    QVariant value(int column) const override;
    using Pipeline::value;

    // The typed values of the current row; empty at the end.
    const QVariantList& values() const { return values_; }

private:
    void checkColumns(const CsvRows::ColumnTypes& types, const QStringList& expectedColumns);
    void readRow();

    std::unique_ptr<QIODevice> device_; // before the reader, which reads it
    report::CsvRecordReader reader_;
    QList<CsvRows::ColumnType> types_;
    QVariantList fields_;
    QVariantList values_;
    int row_ = 0;
    bool eof_ = true;
    bool atStart_ = true; // just after the header: first() needs no rewinding
};

} // namespace r01
