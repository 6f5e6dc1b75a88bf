#pragma once

#include "dac/FieldType.h"

#include <QMap>
#include <QSortFilterProxyModel>
#include <QStringList>

namespace lookup {

// The multi-select grid's own sorting and filtering, in memory: a click on a column header
// sorts by the column's values, and each column may be filtered to one of its shown texts.
// The table's rows and their order stay as they are.
class ColumnFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit ColumnFilterProxy(QObject* parent = nullptr);

    // Keeps only the rows whose text in `column` is `text`; replaces that column's earlier filter.
    void setColumnFilter(int column, const QString& text);
    void clearColumnFilter(int column);
    void clearFilters();
    bool hasFilters() const { return !filters_.isEmpty(); }
    // "NAME = text" for every filtered column, joined with " e ".
    QString filterDescription() const;
    const QMap<int, QString>& filters() const { return filters_; }

    // The distinct texts of a column over the rows the other columns' filters let through, in
    // ColumnValueOrder's order (numbers by value, text as in Portuguese, whatever the locale).
    QStringList valuesOf(int column) const;

Q_SIGNALS:
    void filtersChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool acceptedExcept(int sourceRow, int ignoredColumn) const;
    // The column's field type; text for a model other than a table's.
    dac::FieldType typeOf(int column) const;

    QMap<int, QString> filters_;
};

} // namespace lookup
