/*
 * Keeps the colours and the outline width of a rectangle.
 */
#pragma once

#include "report/model/Item.h"

#include <QColor>

namespace report {

// A rectangle. An invalid colour means no outline or no fill.
class Shape : public Item {
public:
    explicit Shape(QString name) : Item(ItemKind::Shape, std::move(name)) {}

    const QColor& outline() const { return outline_; }
    void setOutline(const QColor& color) { outline_ = color; }

    const QColor& fill() const { return fill_; }
    void setFill(const QColor& color) { fill_ = color; }

    double outlineWidthPt() const { return outlineWidthPt_; }
    void setOutlineWidthPt(double width) { outlineWidthPt_ = width; }

private:
    QColor outline_ = Qt::black;
    // A default QColor is invalid, so a new shape has a black outline and no fill until setFill is
    // given a valid colour.
    QColor fill_;
    double outlineWidthPt_ = 0.75;
};

} // namespace report
