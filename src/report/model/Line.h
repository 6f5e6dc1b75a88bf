#pragma once

#include "report/model/Item.h"

#include <QColor>

namespace report {

// Which edge of its box a line is drawn on: a horizontal rule for Top and Bottom, a vertical
// one for Left and Right.
enum class LineSide { Top, Bottom, Left, Right };

class Line : public Item {
public:
    explicit Line(QString name) : Item(ItemKind::Line, std::move(name)) {}

    LineSide side() const { return side_; }
    void setSide(LineSide side) { side_ = side; }

    double weightPt() const { return weightPt_; }
    void setWeightPt(double weight) { weightPt_ = weight; }

    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

private:
    LineSide side_ = LineSide::Top;
    double weightPt_ = 0.75;
    QColor color_ = Qt::black;
};

} // namespace report
