#pragma once

#include "report/model/FontSpec.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <variant>

namespace report {

// Drawing primitives of a generated page. Every coordinate is in millimetres from the top-left
// corner of the paper (margins included), so a page can be replayed on any device without
// knowing the layout that produced it.

// One line of text, already broken, cut and aligned by the generator. Devices draw `text` with
// its left end at box.left() on the baseline; they never re-measure or re-wrap it.
struct TextPrimitive {
    QRectF box; // line box: left of the text, top of the line, measured width, line height
    double baseline = 0; // y of the baseline
    QString text;
    FontSpec font;
    QColor color = Qt::black;

    bool operator==(const TextPrimitive&) const = default;
};

// A rectangle; an invalid colour means "no outline" or "no fill".
struct RectPrimitive {
    QRectF rect;
    QColor outline = Qt::black;
    QColor fill;
    double outlineWidthPt = 0.75;

    bool operator==(const RectPrimitive&) const = default;
};

struct LinePrimitive {
    QPointF from;
    QPointF to;
    double widthPt = 0.75;
    QColor color = Qt::black;

    bool operator==(const LinePrimitive&) const = default;
};

// The picture is drawn stretched to `rect`; the generator has already fitted the rectangle to
// the picture's aspect ratio where the layout asks for it.
struct ImagePrimitive {
    QRectF rect;
    QImage image;

    bool operator==(const ImagePrimitive&) const = default;
};

using Primitive = std::variant<TextPrimitive, RectPrimitive, LinePrimitive, ImagePrimitive>;

} // namespace report
