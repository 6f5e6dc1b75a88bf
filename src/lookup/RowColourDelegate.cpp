/*
 * Recolours the style option after the base class has filled it, so the inherited painting picks
 * up the row's colours without a paint method here.
 */
#include "lookup/RowColourDelegate.h"

namespace lookup {

RowColourDelegate::RowColourDelegate(InactiveTest isInactive, QObject* parent)
    : QStyledItemDelegate(parent), isInactive_(std::move(isInactive))
{
}

void RowColourDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The test may be empty, and calling an empty std::function would throw; without one, the text
    // is black.
    const QColor text = isInactive_ && isInactive_(index) ? QColor(Qt::red) : QColor(Qt::black);
    option->palette.setColor(QPalette::Text, text);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        option->palette.setColor(group, QPalette::Highlight, selectedBackground());
        option->palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
}

} // namespace lookup
