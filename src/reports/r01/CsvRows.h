#pragma once

#include "report/pipeline/MemoryPipeline.h"

#include <QHash>
#include <QString>

namespace r01 {

// Rows read from CSV in the form `r01 rows` and `r01 sql` print: a header line of column names,
// then one row per line (quoted fields may span lines), numbers written with '.', date-times as
// YYYY-MM-DD HH:MM:SS, an empty field for null. Columns named in the types get numbers or
// date-times; every other column stays text, so permit numbers keep their leading zeros.
// These rows are held in memory; CsvRowStream reads the same rows one at a time.
class CsvRows : public report::MemoryPipeline {
public:
    // Count: a whole number of animals or permits, from 0 to kMaximumCount.
    enum class ColumnType { Text, Number, Count, DateTime };
    static constexpr double kMaximumCount = 1e9;
    // Keyed by upper-case column name.
    using ColumnTypes = QHash<QString, ColumnType>;

    // Throws report::ReportError naming the source, the row and the column for a value that
    // does not read as its column's type, and for CSV that is not well formed. Values are quoted
    // in messages as a bounded excerpt with control characters escaped. A column name may stand
    // in the header once, or as often as `expectedColumns` gives it (CsvRowStream).
    static CsvRows fromText(const QString& name, const QString& text, const ColumnTypes& types,
                            const QStringList& expectedColumns = {});
    static CsvRows fromFile(const QString& fileName, const ColumnTypes& types, const QStringList& expectedColumns = {});

    // The number and date-time columns of R01's receiving rows (both versions) and legends.
    static const ColumnTypes& r01Types();

    CsvRows(QString name, QStringList columns) : MemoryPipeline(std::move(name), std::move(columns)) {}
};

} // namespace r01
