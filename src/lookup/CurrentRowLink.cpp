/*
 * Ties a view's current row to a table's record position in both directions, translating between
 * view and source rows when a proxy sorts or filters. Each side's change signal moves the other
 * side, and a shared flag stops that move from echoing back.
 */
#include "lookup/CurrentRowLink.h"

#include "dac/MemTable.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>
#include <QTableView>

namespace lookup {

CurrentRowLink::CurrentRowLink(QTableView& view, dac::MemTable& table, QAbstractProxyModel* proxy)
    : QObject(&view)
    , view_(view)
    , table_(table)
    , proxy_(proxy)
{
    // The view must already have its model: setting one later gives it a new selection model,
    // which this connection wouldn't follow.
    connect(view_.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { gridMoved(current); });
    connect(&table_, &dac::MemTable::currentRowChanged, this, [this](int row) { tableMoved(row); });
}

int CurrentRowLink::tableRow(const QModelIndex& viewIndex) const
{
    if (!viewIndex.isValid())
        return -1;
    return proxy_ != nullptr ? proxy_->mapToSource(viewIndex).row() : viewIndex.row();
}

std::vector<int> CurrentRowLink::shownRows() const
{
    std::vector<int> rows;
    const QAbstractItemModel* model = view_.model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.push_back(tableRow(model->index(row, 0)));
    return rows;
}

void CurrentRowLink::gridMoved(const QModelIndex& current)
{
    const int row = tableRow(current);
    // A table being edited isn't moved, so the grid's current row can differ from the table's
    // until a later move.
    if (following_ || row < 0 || row == table_.recNo() || table_.editing())
        return;
    following_ = true;
    table_.setRecNo(row);
    following_ = false;
}

int CurrentRowLink::firstShownColumn() const
{
    const int columns = view_.model()->columnCount();
    for (int column = 0; column < columns; ++column) {
        if (!view_.isColumnHidden(column))
            return column;
    }
    return 0;
}

void CurrentRowLink::tableMoved(int row)
{
    if (following_ || row < 0)
        return;
    const int column = firstShownColumn();
    const QModelIndex index = proxy_ != nullptr ? proxy_->mapFromSource(proxy_->sourceModel()->index(row, column))
                                                : view_.model()->index(row, column);
    // A row hidden by the proxy's filter maps to an invalid index, and the grid then stays where
    // it is.
    if (!index.isValid())
        return;
    const QModelIndex current = view_.currentIndex();
    if (current.isValid() && tableRow(current) == row)
        return;
    following_ = true;
    // Keeps the current column, so following the table doesn't shift the cursor sideways; the
    // first shown column serves only when nothing was current.
    view_.setCurrentIndex(current.isValid() ? index.siblingAtColumn(current.column()) : index);
    following_ = false;
}

} // namespace lookup
