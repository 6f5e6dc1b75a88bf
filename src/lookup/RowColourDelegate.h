#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace lookup {

// Draws the multi-select grid's rows: the current row white on dark blue (the view's highlight),
// other rows in black, or red when `isInactive` says so for the row.
class RowColourDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using InactiveTest = std::function<bool(const QModelIndex& index)>;

    explicit RowColourDelegate(InactiveTest isInactive, QObject* parent = nullptr);

    static QColor selectedBackground() { return QColor(10, 36, 106); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    InactiveTest isInactive_;
};

} // namespace lookup
