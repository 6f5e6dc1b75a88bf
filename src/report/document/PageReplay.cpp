/*
 * Draws a page by visiting its primitives in stored order, mapping millimetres to painter
 * coordinates with one origin and one scale. The visitor remembers the last font it set and
 * compares pens before replacing them, so runs of similar primitives cost few state changes. That
 * memory holds only while nothing else sets the painter's font during the page.
 */
#include "report/document/PageReplay.h"

#include "report/document/FontResolver.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace report {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;

class Replayer {
public:
    Replayer(QPainter& painter, const QPointF& origin, double pixelsPerMm)
        : painter_(painter)
        , origin_(origin)
        , scale_(pixelsPerMm)
    {
        const QPaintDevice* device = painter.device();
        deviceDpi_ = device != nullptr ? device->logicalDpiY() : 96;
    }

    void operator()(const TextPrimitive& text)
    {
        if (text.text.isEmpty())
            return;
        if (!hasFont_ || !(text.font == currentFont_)) {
            // Point sizes are relative to the device's resolution; this size gives the text the
            // height in millimetres the layout asked for at our scale.
            const double pointSize = text.font.pointSize * scale_ * kMmPerInch / deviceDpi_;
            // At 96 dpi and zoom 1 the scale is 96 / 25.4, so 10 pt stays 10; at zoom 2 it becomes
            // 20.
            painter_.setFont(FontResolver::font(text.font, pointSize));
            currentFont_ = text.font;
            hasFont_ = true;
        }
        // Text takes only the pen's colour; keeping the width saves a pen change per rule.
        if (painter_.pen().color() != text.color) {
            QPen pen = painter_.pen();
            pen.setColor(text.color);
            painter_.setPen(pen);
        }
        painter_.drawText(map(QPointF(text.box.left(), text.baseline)), text.text);
    }

    void operator()(const RectPrimitive& rect)
    {
        const QRectF target = map(rect.rect);
        // The fill goes first, or it would cover the inner half of the outline.
        if (rect.fill.isValid())
            painter_.fillRect(target, rect.fill);
        if (rect.outline.isValid()) {
            // drawRect() also fills with the current brush, which would paint over the fill or
            // colour an unfilled rectangle.
            painter_.setBrush(Qt::NoBrush);
            setPen(linePen(rect.outline, rect.outlineWidthPt));
            painter_.drawRect(target);
        }
    }

    void operator()(const LinePrimitive& line)
    {
        setPen(linePen(line.color, line.widthPt));
        painter_.drawLine(map(line.from), map(line.to));
    }

    void operator()(const ImagePrimitive& image)
    {
        if (image.image.isNull())
            return;
        painter_.drawImage(map(image.rect), image.image);
    }

private:
    QPointF map(const QPointF& mm) const { return origin_ + mm * scale_; }
    QRectF map(const QRectF& mm) const { return QRectF(map(mm.topLeft()), mm.size() * scale_); }

    QPen linePen(const QColor& color, double widthPt) const
    {
        QPen pen(color);
        // At 96 dpi and zoom 1, 0.75 pt is about 0.265 mm, or one pixel.
        pen.setWidthF(widthPt * kMmPerInch / kPointsPerInch * scale_);
        // Flat caps end a line exactly at its end points.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    void setPen(const QPen& pen)
    {
        if (painter_.pen() != pen)
            painter_.setPen(pen);
    }

    QPainter& painter_;
    QPointF origin_;
    double scale_;
    double deviceDpi_ = 96;
    FontSpec currentFont_;
    bool hasFont_ = false;
};

} // namespace

double devicePixelsPerMm(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const int dpi = device != nullptr ? device->logicalDpiX() : 96;
    return dpi / kMmPerInch;
}

void replayPage(QPainter& painter, const Page& page, const QPointF& origin, double pixelsPerMm)
{
    // Keeps the font, pen and brush set here from reaching the caller's later painting.
    painter.save();
    Replayer replayer(painter, origin, pixelsPerMm);
    // The same replayer visits each primitive, so its remembered font carries over from one to the
    // next.
    for (const Primitive& primitive : page.primitives)
        std::visit(replayer, primitive);
    painter.restore();
}

} // namespace report
