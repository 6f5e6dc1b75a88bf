#include "lookup/ColumnFilterProxy.h"

#include "dac/MemTableModel.h"

#include <QCollator>

#include <algorithm>

namespace lookup {

ColumnFilterProxy::ColumnFilterProxy(QObject* parent)
    : QSortFilterProxyModel(parent)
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
    QStringList values;
    if (sourceModel() == nullptr)
        return values;
    for (int row = 0; row < sourceModel()->rowCount(); ++row) {
        if (acceptedExcept(row, column))
            values << sourceModel()->index(row, column).data(dac::MemTableModel::TextRole).toString();
    }
    values.removeDuplicates();
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(values.begin(), values.end(), collator);
    return values;
}

bool ColumnFilterProxy::acceptedExcept(int sourceRow, int ignoredColumn) const
{
    for (auto it = filters_.cbegin(); it != filters_.cend(); ++it) {
        if (it.key() == ignoredColumn || it.key() >= sourceModel()->columnCount())
            continue;
        if (sourceModel()->index(sourceRow, it.key()).data(dac::MemTableModel::TextRole).toString() != it.value())
            return false;
    }
    return true;
}

bool ColumnFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return acceptedExcept(sourceRow, -1);
}

} // namespace lookup
