#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {

// The rows a report prints, read forward from first(). Column names match without regard to
// case. The engine never writes to a pipeline and knows nothing of where the rows come from.
class Pipeline {
public:
    virtual ~Pipeline() = default;

    virtual QString name() const = 0;
    virtual QStringList columnNames() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // Value of a column of the current row; only called while !eof().
    virtual QVariant value(int column) const = 0;

    // -1 when the pipeline has no such column.
    int columnIndex(const QString& column) const;
    // Throws ReportError naming the pipeline and its columns when the column is absent.
    QVariant value(const QString& column) const;
};

} // namespace report
