#pragma once

#include "report/pipeline/Pipeline.h"

#include <QVariantList>

#include <vector>

namespace report {

// Rows held in memory: for tests, for rows read from CSV, and for callers that have their rows
// at hand already.
class MemoryPipeline : public Pipeline {
public:
    MemoryPipeline(QString name, QStringList columns);

    // Throws ReportError when the row's length is not the number of columns.
    void addRow(const QVariantList& values);
    void clear()
    {
        rows_.clear();
        cursor_ = 0;
    }
    int rowCount() const { return static_cast<int>(rows_.size()); }

    QString name() const override { return name_; }
    QStringList columnNames() const override { return columns_; }
    void first() override { cursor_ = 0; }
    void next() override;
    bool eof() const override { return cursor_ >= rows_.size(); }
    QVariant value(int column) const override;
    using Pipeline::value;

private:
    QString name_;
    QStringList columns_;
    std::vector<QVariantList> rows_;
    std::size_t cursor_ = 0;
};

} // namespace report
