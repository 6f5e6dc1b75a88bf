/*
 * Turns a paper size, a zoom and an area into the page's scale, pixel size and scroll bars.
 * compute() makes a trial layout, adds the bars that layout turns out to need and lays out again
 * until none is added. The geometry it returns then gives the paper's origin and the scroll
 * limits.
 */
#include "report/widgets/ViewerLayout.h"

#include <QtMath>

#include <algorithm>

namespace report {

namespace {

// Floating-point noise must not turn a page that fits exactly into one pixel too wide.
int pixels(double length)
{
    return std::max(1, qCeil(length - 1e-6));
}

double fitScale(ZoomMode zoom, int percentage, double screenPixelsPerMm, const QSizeF& pageMm, const QSize& viewport)
{
    // With a viewport under 60 pixels this is negative, and so is the scale; the floor at the end
    // catches that.
    const double available = viewport.width() - 2 * ViewerLayout::kMargin;
    const double availableHeight = viewport.height() - 2 * ViewerLayout::kMargin;
    double scale = 0;
    switch (zoom) {
    case ZoomMode::PageWidth:
        scale = available / pageMm.width();
        break;
    case ZoomMode::WholePage:
        scale = std::min(available / pageMm.width(), availableHeight / pageMm.height());
        break;
    case ZoomMode::Percentage:
        // Leaves before the floor below, since compute() has already clamped the percentage.
        return screenPixelsPerMm * percentage / 100.0;
    }
    // A window too small for any page still shows one, at the smallest zoom.
    return std::max(scale, screenPixelsPerMm * ViewerLayout::kMinPercentage / 100.0);
}

} // namespace

QPointF ViewerGeometry::pageOrigin(int horizontalPosition, int verticalPosition) const
{
    // Each axis is decided alone: content 500 wide in a viewport of 800 starts at 150, so the
    // paper starts at 180. Content at least as wide as the viewport follows the scroll position
    // instead.
    const double left = contentSize.width() < viewportSize.width() ? (viewportSize.width() - contentSize.width()) / 2.0
                                                                   : -horizontalPosition;
    const double top = contentSize.height() < viewportSize.height()
        ? (viewportSize.height() - contentSize.height()) / 2.0
        : -verticalPosition;
    return QPointF(left + ViewerLayout::kMargin, top + ViewerLayout::kMargin);
}

int ViewerGeometry::horizontalMaximum() const
{
    return std::max(0, contentSize.width() - viewportSize.width());
}

int ViewerGeometry::verticalMaximum() const
{
    return std::max(0, contentSize.height() - viewportSize.height());
}

int ViewerLayout::clampPercentage(int percentage)
{
    return std::clamp(percentage, kMinPercentage, kMaxPercentage);
}

ViewerGeometry ViewerLayout::compute(const QSizeF& pageMm, ZoomMode zoom, int percentage, double screenPixelsPerMm,
                                     const QSize& area, int scrollBarExtent)
{
    ViewerGeometry geometry;
    // A paper without a real size would make fitScale() divide by zero, so 210 by 297 mm is used.
    const QSizeF paper = pageMm.isValid() && !pageMm.isEmpty() ? pageMm : QSizeF(210, 297);
    percentage = clampPercentage(percentage);

    // At most one pass per bar added, plus the pass that finds nothing more to add.
    for (int pass = 0; pass < 3; ++pass) {
        // For an 800 by 600 area, 16 pixel bars and 210 by 297 mm paper at PageWidth, the first
        // pass gives content 1107 high and adds the vertical bar; the second fits the paper to 724
        // in a viewport of 784 and stops.
        geometry.viewportSize = QSize(std::max(0, area.width() - (geometry.verticalBar ? scrollBarExtent : 0)),
                                      std::max(0, area.height() - (geometry.horizontalBar ? scrollBarExtent : 0)));
        geometry.pixelsPerMm = fitScale(zoom, percentage, screenPixelsPerMm, paper, geometry.viewportSize);
        geometry.pageSize =
            QSize(pixels(paper.width() * geometry.pixelsPerMm), pixels(paper.height() * geometry.pixelsPerMm));
        geometry.contentSize = geometry.pageSize + QSize(2 * kMargin, 2 * kMargin);

        const bool needsHorizontal = geometry.contentSize.width() > geometry.viewportSize.width();
        const bool needsVertical = geometry.contentSize.height() > geometry.viewportSize.height();
        if ((!needsHorizontal || geometry.horizontalBar) && (!needsVertical || geometry.verticalBar))
            break;
        geometry.horizontalBar = geometry.horizontalBar || needsHorizontal;
        geometry.verticalBar = geometry.verticalBar || needsVertical;
    }
    return geometry;
}

} // namespace report
