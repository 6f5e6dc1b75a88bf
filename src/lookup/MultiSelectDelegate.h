#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace lookup {

// Draws and edits the multi-select grid's cells: the current row white on dark blue, other rows
// black, or red when `isInactive` says so; the tick box centred in its cell, switched by a click
// anywhere in the cell (Space ticks through SpaceTick, from any cell of the row).
class MultiSelectDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using InactiveTest = std::function<bool(const QModelIndex& index)>;

    explicit MultiSelectDelegate(InactiveTest isInactive, QObject* parent = nullptr);

    static QColor selectedBackground() { return QColor(10, 36, 106); }
    // The text colour of a row that is not the selected one.
    QColor textColour(const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    InactiveTest isInactive_;
};

} // namespace lookup
