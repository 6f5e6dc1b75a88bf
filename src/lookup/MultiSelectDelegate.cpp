/*
 * Paints the grid's cells and turns mouse clicks on checkable cells into check-state writes to the
 * model. Text cells are painted by the base class, while checkable cells are drawn by hand so that
 * the box can sit in the middle. Both ways take their colours from initStyleOption, and the item
 * flags alone decide which way a cell goes.
 */
#include "lookup/MultiSelectDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace lookup {

namespace {

bool isTickCell(const QModelIndex& index)
{
    return index.flags().testFlag(Qt::ItemIsUserCheckable);
}

} // namespace

MultiSelectDelegate::MultiSelectDelegate(InactiveTest isInactive, QObject* parent)
    : QStyledItemDelegate(parent)
    , isInactive_(std::move(isInactive))
{}

QColor MultiSelectDelegate::textColour(const QModelIndex& index) const
{
    return isInactive_ && isInactive_(index) ? QColor(Qt::red) : QColor(Qt::black);
}

void MultiSelectDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->palette.setColor(QPalette::Text, textColour(index));
    // Active and Inactive are both set so that the current row keeps its colours when the window
    // is not the active one.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        option->palette.setColor(group, QPalette::Highlight, selectedBackground());
        option->palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
}

void MultiSelectDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!isTickCell(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    // The panel paints the cell's background, so it has to come before the box or it would cover
    // it.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    QStyleOptionViewItem box = cell;
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
    box.rect = QRect(QPoint(0, 0), QSize(side, side));
    // A 13-pixel box in a 60 by 20 cell at the origin gets its top left corner at (23, 3).
    box.rect.moveCenter(option.rect.center());
    // The copied state may already carry On or Off, so both are cleared before exactly one is set;
    // a partially checked value is drawn as unticked.
    box.state = (box.state & ~(QStyle::State_On | QStyle::State_Off))
        | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

bool MultiSelectDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (!isTickCell(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // Space is the grid's (SpaceTick): it ticks the current row from any of its cells.
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A left press is reported as handled but changes nothing; the tick switches on the
        // release.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease:
        toggle = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    default:
        return false;
    }
    if (!toggle)
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // A partially checked cell becomes checked. When the model refuses the write, its false is
    // passed on and the event counts as not handled.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace lookup
