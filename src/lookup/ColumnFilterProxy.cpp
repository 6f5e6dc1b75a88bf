/*
 * Keeps one wanted text per filtered column and shows a source row only when it matches them all.
 * Setting or clearing a filter updates that map, invalidates the filter so that the rows are
 * tested again, and then emits the change signal. The same row test, with one column left out,
 * decides which values a column can still offer.
 */
#include "lookup/ColumnFilterProxy.h"

#include "dac/MemTable.h"
#include "dac/MemTableModel.h"
#include "lookup/ColumnValueOrder.h"

#include <QSet>

namespace lookup {

ColumnFilterProxy::ColumnFilterProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Raw values sort numbers and dates by value, not by their text.
    setSortRole(Qt::EditRole);
}

void ColumnFilterProxy::setColumnFilter(int column, const QString& text)
{
    filters_.insert(column, text);
    invalidateFilter();
    Q_EMIT filtersChanged();
}

void ColumnFilterProxy::clearColumnFilter(int column)
{
    // Without a filter on this column nothing would change, so the rows aren't tested again and no
    // signal goes out.
    if (!filters_.contains(column))
        return;
    filters_.remove(column);
    invalidateFilter();
    Q_EMIT filtersChanged();
}

void ColumnFilterProxy::clearFilters()
{
    if (filters_.isEmpty())
        return;
    filters_.clear();
    invalidateFilter();
    Q_EMIT filtersChanged();
}

QString ColumnFilterProxy::filterDescription() const
{
    QStringList parts;
    for (auto it = filters_.cbegin(); it != filters_.cend(); ++it) {
        const QString name = sourceModel() != nullptr ? sourceModel()->headerData(it.key(), Qt::Horizontal).toString()
                                                      : QString::number(it.key());
        parts << QStringLiteral("%1 = %2").arg(name, it.value().isEmpty() ? QStringLiteral("(vazio)") : it.value());
    }
    return parts.join(QStringLiteral(" e "));
}

QStringList ColumnFilterProxy::valuesOf(int column) const
{
    QStringList texts;
    if (sourceModel() == nullptr)
        return texts;
    std::vector<ColumnValueOrder::Value> values;
    QSet<QString> seen;
    for (int row = 0; row < sourceModel()->rowCount(); ++row) {
        // The column's own filter is ignored here; otherwise a column filtered to "A" would offer
        // nothing but "A", with no way to switch straight to "B".
        if (!acceptedExcept(row, column))
            continue;
        const QModelIndex cell = sourceModel()->index(row, column);
        QString text = cell.data(dac::MemTableModel::TextRole).toString();
        if (seen.contains(text))
            continue;
        // The text goes into the set before the next line moves it away; swapped, the set would no
        // longer record the value.
        seen.insert(text);
        values.push_back({std::move(text), cell.data(Qt::EditRole)});
    }
    ColumnValueOrder::sort(values, typeOf(column));
    for (ColumnValueOrder::Value& value : values)
        texts << std::move(value.text);
    return texts;
}

dac::FieldType ColumnFilterProxy::typeOf(int column) const
{
    const auto* table = qobject_cast<const dac::MemTableModel*>(sourceModel());
    // Text makes the sort rely on the collation alone, as no numeric or date type is known.
    if (table == nullptr || column < 0 || column >= table->table().fieldCount())
        return dac::FieldType::Text;
    return table->table().fields().at(column).type;
}

bool ColumnFilterProxy::acceptedExcept(int sourceRow, int ignoredColumn) const
{
    for (auto it = filters_.cbegin(); it != filters_.cend(); ++it) {
        // A filter on a column beyond the model's last one is skipped; its cell would read as
        // empty text and could hide every row.
        if (it.key() == ignoredColumn || it.key() >= sourceModel()->columnCount())
            continue;
        if (sourceModel()->index(sourceRow, it.key()).data(dac::MemTableModel::TextRole).toString() != it.value())
            return false;
    }
    return true;
}

bool ColumnFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    // No column has the index -1, so no real column's filter is left out.
    return acceptedExcept(sourceRow, -1);
}

} // namespace lookup
