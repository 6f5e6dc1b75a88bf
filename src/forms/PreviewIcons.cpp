/*
 * Draws each picture with vector shapes on a 24-unit square that painted() scales to the requested
 * pixel size. The public functions supply only a drawing callback, which runs before painted()
 * returns. Shapes are laid down back to front, so the order of the draw calls decides what covers
 * what. Pixmaps need a running GUI application, so icons cannot be made before it exists.
 */
#include "forms/PreviewIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace forms {

namespace {

const QColor kNavy(0, 0, 128);

// Paints on a transparent square with a 24-unit coordinate system.
QIcon painted(int pixels, const std::function<void(QPainter&)>& paint)
{
    // A new pixmap's contents are undefined, hence the transparent fill before painting.
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 48 pixels the factor is 2, so a 7-unit triangle comes out 14 pixels wide.
    painter.scale(pixels / 24.0, pixels / 24.0);
    paint(painter);
    // Painting must be finished before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

void triangle(QPainter& painter, double tipX, bool pointsLeft)
{
    // The base lies 7 units behind the tip: a left-pointing tip at 8 has its base at 15.
    const double baseX = pointsLeft ? tipX + 7 : tipX - 7;
    QPainterPath path;
    path.moveTo(tipX, 12);
    path.lineTo(baseX, 5);
    path.lineTo(baseX, 19);
    path.closeSubpath();
    painter.fillPath(path, kNavy);
}

} // namespace

QIcon PreviewIcons::exit(int pixels)
{
    return painted(pixels, [](QPainter& painter) {
        // An open door with an arrow leaving through it.
        painter.setPen(QPen(QColor(90, 60, 30), 1.2));
        painter.setBrush(QColor(196, 140, 80));
        painter.drawRect(QRectF(3, 2, 11, 20));
        painter.setBrush(QColor(150, 100, 50));
        // The leaf hangs on the frame's left edge and keeps its outline pen; its free edge sits
        // lower, which gives the look of standing ajar.
        QPainterPath leaf;
        leaf.moveTo(3, 2);
        leaf.lineTo(9, 4);
        leaf.lineTo(9, 23);
        leaf.lineTo(3, 22);
        leaf.closeSubpath();
        painter.drawPath(leaf);
        // Without this the arrow would get the door's brown outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 30));
        QPainterPath arrow;
        // The arrow starts inside the frame, which ends at x 14, and its tip reaches 23, so it
        // must be drawn after the door.
        arrow.moveTo(11, 10);
        arrow.lineTo(17, 10);
        arrow.lineTo(17, 6.5);
        arrow.lineTo(23, 12);
        arrow.lineTo(17, 17.5);
        arrow.lineTo(17, 14);
        arrow.lineTo(11, 14);
        arrow.closeSubpath();
        painter.drawPath(arrow);
    });
}

QIcon PreviewIcons::printer(int pixels)
{
    return painted(pixels, [](QPainter& painter) {
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(6, 2, 12, 8)); // paper going in
        painter.setBrush(QColor(150, 150, 160));
        // Drawn over the paper, hiding its lowest unit (9 to 10) so that it seems to enter the
        // body.
        painter.drawRoundedRect(QRectF(2, 9, 20, 9), 1.5, 1.5); // body
        painter.setBrush(Qt::white);
        // Starts above the body's lower edge at 18, so it has to follow the body to appear in
        // front.
        painter.drawRect(QRectF(6, 15, 12, 7)); // printed sheet
        painter.setPen(QPen(kNavy, 1));
        painter.drawLine(QPointF(8, 18), QPointF(16, 18));
        painter.drawLine(QPointF(8, 20), QPointF(14, 20));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 180, 40));
        painter.drawEllipse(QPointF(19, 12), 1, 1);
    });
}

QIcon PreviewIcons::page(PageStep step, int pixels)
{
    return painted(pixels, [step](QPainter& painter) {
        switch (step) {
        case PageStep::First:
            // The bar and triangles span 5 to 20, the mirror image about x 12 of Last, which spans
            // 4 to 19. The triangles overlap between 13 and 15 and merge, being one colour.
            painter.fillRect(QRectF(5, 5, 2.5, 14), kNavy);
            triangle(painter, 8, true);
            triangle(painter, 13, true);
            break;
        case PageStep::Prior:
            // A tip at 8.5 puts the base at 15.5, which centres the triangle on 12; Next swaps the
            // two.
            triangle(painter, 8.5, true);
            break;
        case PageStep::Next:
            triangle(painter, 15.5, false);
            break;
        case PageStep::Last:
            triangle(painter, 11, false);
            triangle(painter, 16, false);
            painter.fillRect(QRectF(16.5, 5, 2.5, 14), kNavy);
            break;
        }
    });
}

} // namespace forms
