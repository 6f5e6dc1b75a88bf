/*
 * Serves rows from a vector through a cursor, checking each row's width on entry so that value()
 * can index a row after checking the column against columns_ alone.
 */
#include "report/pipeline/MemoryPipeline.h"

#include "report/model/ReportError.h"

namespace report {

MemoryPipeline::MemoryPipeline(QString name, QStringList columns) : name_(std::move(name)), columns_(std::move(columns))
{}

void MemoryPipeline::addRow(const QVariantList& values)
{
    if (values.size() != columns_.size()) {
        throw ReportError(QStringLiteral("Pipeline %1: row %2 has %3 values, expected %4 (%5)")
                              .arg(name_)
                              .arg(rows_.size() + 1)
                              .arg(values.size())
                              .arg(columns_.size())
                              .arg(columns_.join(QStringLiteral(", "))));
    }
    rows_.push_back(values);
}

void MemoryPipeline::next()
{
    // Stops at rows_.size(): with 3 rows the cursor rests at 3, where eof() is true.
    if (cursor_ < rows_.size())
        ++cursor_;
}

QVariant MemoryPipeline::value(int column) const
{
    if (eof() || column < 0 || column >= columns_.size())
        return {};
    return rows_[cursor_].at(column);
}

} // namespace report
