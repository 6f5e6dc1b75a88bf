/*
 * Loads a picture, tallies the colours inside a clipped rectangle in a hash, and takes the
 * commonest one as the background. inspect() fills an ImageRegion and returns it by value;
 * hasContent() and describe() only read it. Both look at `error` first, because the counts are
 * still zero when inspect() gave up early.
 */
#include "xsupport/ImageRegion.h"

#include <QHash>
#include <QImage>

namespace xtest {

bool ImageRegion::hasContent(double minFraction) const
{
    return error.isEmpty() && colours > 1 && pixels > 0
        && static_cast<double>(otherPixels) >= minFraction * static_cast<double>(pixels);
}

QString ImageRegion::describe() const
{
    if (!error.isEmpty())
        return error;
    return QStringLiteral("area %1,%2 %3x%4: %5 colours, background %6, %7 of %8 pixels differ")
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height())
        .arg(colours)
        .arg(QColor(background).name())
        .arg(otherPixels)
        .arg(pixels);
}

ImageRegion ImageRegion::inspect(const QString& path, const QRect& area)
{
    ImageRegion region;
    QImage image(path);
    if (image.isNull()) {
        region.error = QStringLiteral("cannot read the picture %1").arg(path);
        return region;
    }
    // The scan lines are read as arrays of QRgb below, which needs 32 bits per pixel; RGB32 also
    // leaves transparency out of the comparison.
    image = image.convertToFormat(QImage::Format_RGB32);
    region.area = area.intersected(image.rect());
    if (region.area.isEmpty()) {
        region.error = QStringLiteral("area %1,%2 %3x%4 lies outside the %5x%6 picture %7")
                           .arg(area.x())
                           .arg(area.y())
                           .arg(area.width())
                           .arg(area.height())
                           .arg(image.width())
                           .arg(image.height())
                           .arg(path);
        return region;
    }
    QHash<QRgb, qint64> counts;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence `<=`.
    for (int y = region.area.top(); y <= region.area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = region.area.left(); x <= region.area.right(); ++x)
            ++counts[line[x]];
    }
    qint64 most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // On a tie the colour met first wins, and QHash order is unspecified; `otherPixels` comes
        // out the same either way.
        if (it.value() > most) {
            most = it.value();
            region.background = it.key();
        }
    }
    region.colours = static_cast<int>(counts.size());
    region.pixels = static_cast<qint64>(region.area.width()) * region.area.height();
    region.otherPixels = region.pixels - most;
    return region;
}

ImageRegion ImageRegion::inspectMiddle(const QString& path, const QSize& screen)
{
    // Integer division rounds down: a 1280x1024 screen gives the area 160,170 960x682.
    return inspect(path,
                   QRect(screen.width() / 8, screen.height() / 6, screen.width() * 3 / 4, screen.height() * 2 / 3));
}

} // namespace xtest
