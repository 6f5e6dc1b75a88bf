/*
 * Renders the current style's check box into a transparent pixmap and wraps it as an icon. The
 * three public methods differ only in the state flag they pass, so size, scaling and palette come
 * from the given widget in each case.
 */
#include "lookup/TickIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace lookup {

namespace {

QIcon checkBoxIcon(const QWidget* widget, QStyle::State state)
{
    QStyle* style = widget->style();
    const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
    const qreal ratio = widget->devicePixelRatioF();
    // The pixmap is sized in device pixels while drawing stays in logical ones: a 13-pixel box at
    // ratio 2 gets a 26 by 26 pixmap.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, size, size);
    option.state = state | QStyle::State_Enabled;
    option.palette = widget->palette();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
    // Painting must end before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon TickIcons::ticked(const QWidget* widget)
{
    return checkBoxIcon(widget, QStyle::State_On);
}

QIcon TickIcons::unticked(const QWidget* widget)
{
    return checkBoxIcon(widget, QStyle::State_Off);
}

QIcon TickIcons::inverted(const QWidget* widget)
{
    return checkBoxIcon(widget, QStyle::State_NoChange);
}

} // namespace lookup
