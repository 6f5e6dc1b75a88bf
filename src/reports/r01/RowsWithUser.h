#pragma once

#include "report/pipeline/Pipeline.h"

namespace r01 {

// The rows of another pipeline with every USUARIO reading the given user (the column is added
// last when the rows have none): the user a run prints in the footers instead of the rows'
// own, without a copy of the rows. The rows are not owned and must outlive this pipeline.
class RowsWithUser : public report::Pipeline {
public:
    RowsWithUser(report::Pipeline& rows, const QString& user);

    QString name() const override { return rows_.name(); }
    QStringList columnNames() const override { return columns_; }
    void first() override { rows_.first(); }
    void next() override { rows_.next(); }
    bool eof() const override { return rows_.eof(); }
    QVariant value(int column) const override;
    using Pipeline::value;

private:
    report::Pipeline& rows_;
    QVariant user_;
    QStringList columns_;
    int userColumn_;
};

} // namespace r01
