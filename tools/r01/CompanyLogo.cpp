/*
 * Draws a 180 by 90 picture in memory and returns it as BMP bytes. bmp takes its colours from
 * paletteOf, draws a frame, a steer's head through drawHead and some stripes, then encodes the
 * image. Only the company code's remainder by four matters, so codes 1 and 5 give the same
 * picture.
 */
#include "r01/CompanyLogo.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace r01tool {

namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 90;

struct Palette {
    QColor background;
    QColor emblem;
    QColor accent;
};

// Accepts numbers of either sign. In C++ % keeps the sign of its left operand, so count is added
// and the sum reduced again: -1 stays -1, becomes 3, and selects the last palette.
Palette paletteOf(int companyCode)
{
    static const Palette palettes[] = {
        {QColor(0x8B, 0x1E, 0x1E), QColor(0xF5, 0xE6, 0xC8), QColor(0x2E, 0x7D, 0x32)},
        {QColor(0x1B, 0x3A, 0x6B), QColor(0xFF, 0xFF, 0xFF), QColor(0xF2, 0xB1, 0x34)},
        {QColor(0x2E, 0x5E, 0x2A), QColor(0xF0, 0xF0, 0xE0), QColor(0xA0, 0x52, 0x2D)},
        {QColor(0x4A, 0x4A, 0x4A), QColor(0xE0, 0xE0, 0xE0), QColor(0xC6, 0x28, 0x28)},
    };
    const int count = static_cast<int>(sizeof palettes / sizeof palettes[0]);
    return palettes[((companyCode % count) + count) % count];
}

// A stylised steer's head: face, horns and ears.
void drawHead(QPainter& painter, const QPointF& centre, double size, const QColor& colour)
{
    // Without an outline and in one colour, the overlapping parts merge into a single silhouette.
    // The painter keeps this brush and pen afterwards.
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    const QPolygonF horns({centre + QPointF(-size * 1.1, -size * 0.9), centre + QPointF(-size * 0.3, -size * 0.35),
                           centre + QPointF(size * 0.3, -size * 0.35), centre + QPointF(size * 1.1, -size * 0.9),
                           centre + QPointF(size * 0.45, -size * 0.1), centre + QPointF(-size * 0.45, -size * 0.1)});
    painter.drawPolygon(horns);
    painter.drawEllipse(centre + QPointF(-size * 0.75, -size * 0.05), size * 0.28, size * 0.14);
    painter.drawEllipse(centre + QPointF(size * 0.75, -size * 0.05), size * 0.28, size * 0.14);
    const QPolygonF face({centre + QPointF(-size * 0.45, -size * 0.4), centre + QPointF(size * 0.45, -size * 0.4),
                          centre + QPointF(size * 0.3, size * 0.6), centre + QPointF(0, size * 0.85),
                          centre + QPointF(-size * 0.3, size * 0.6)});
    painter.drawPolygon(face);
}

} // namespace

QByteArray CompanyLogo::bmp(int companyCode)
{
    const Palette palette = paletteOf(companyCode - 1);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(palette.background);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette.emblem, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(4, 4, kWidth - 8, kHeight - 8), 10, 10);
        // Centre (49, 41) and size 26 put the horn tips at x 20.4 and 77.6, clear of the stripes
        // that start at 100.
        drawHead(painter, QPointF(kHeight / 2.0 + 4, kHeight / 2.0 - 4), 26, palette.emblem);
        // Stripes whose count tells the companies apart at a glance.
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.accent);
        // Code 1 gives one stripe, code 4 gives four, and code 0 wraps to four. The fourth ends at
        // y 72 (22 + 3 * 14 + 8), above the frame's lower edge at 86.
        const int stripes = 1 + ((companyCode - 1) % 4 + 4) % 4;
        for (int i = 0; i < stripes; ++i)
            painter.drawRect(QRectF(100, 22 + i * 14, 64, 8));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return {};
    return bytes;
}

} // namespace r01tool
