#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace report {

class Pipeline;

// The column names of a pipeline, looked up without regard to case.
class RowSchema {
public:
    explicit RowSchema(const QStringList& columns);
    int indexOf(const QString& column) const; // -1 when absent
    const QStringList& columns() const { return columns_; }

private:
    QStringList columns_;
    QHash<QString, int> exact_;
    QHash<QString, int> folded_;
};

// A copy of one pipeline row. Bands are sometimes laid out after the pipeline has moved on
// (a page header shows the first row of its page, a footer the last), so they read copies.
class Row {
public:
    Row() = default;
    static std::shared_ptr<const Row> capture(const Pipeline& pipeline, const std::shared_ptr<const RowSchema>& schema);

    // Null when the column is absent or the row is empty.
    QVariant value(const QString& column) const;
    bool isEmpty() const { return values_.isEmpty(); }

private:
    std::shared_ptr<const RowSchema> schema_;
    QVector<QVariant> values_;
};

using RowPtr = std::shared_ptr<const Row>;

} // namespace report
