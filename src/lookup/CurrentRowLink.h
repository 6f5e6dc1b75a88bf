#pragma once

#include <QModelIndex>
#include <QObject>

#include <vector>

class QAbstractProxyModel;
class QTableView;

namespace dac {
class MemTable;
}

namespace lookup {

// Keeps a grid's current row and its table's current row the same, both ways: moving in the
// grid moves the table, and a table that moves (opened, walked, bookmarked) moves the grid.
// The grid may show the table through a sorting or filtering proxy.
class CurrentRowLink : public QObject {
    Q_OBJECT

public:
    CurrentRowLink(QTableView& view, dac::MemTable& table, QAbstractProxyModel* proxy = nullptr);

    // The table row behind a grid index; -1 for none.
    int tableRow(const QModelIndex& viewIndex) const;
    // The table rows the grid shows, in its display order.
    std::vector<int> shownRows() const;

private:
    void gridMoved(const QModelIndex& current);
    void tableMoved(int row);
    int firstShownColumn() const;

    QTableView& view_;
    dac::MemTable& table_;
    QAbstractProxyModel* proxy_;
    bool following_ = false;
};

} // namespace lookup
