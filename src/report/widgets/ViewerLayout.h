#pragma once

#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace report {

// How the viewer sizes a page: to the width of its window, whole within the window, or at a
// percentage of the paper's real size on screen.
enum class ZoomMode { PageWidth, WholePage, Percentage };

// Where one page lands in the viewer: the arithmetic of zoom, margins and scroll bars, kept
// apart from the widget so it can be checked without a window. All sizes are in pixels.
struct ViewerGeometry {
    double pixelsPerMm = 0;
    QSize pageSize; // the painted paper
    QSize contentSize; // the paper with the empty margin on every side
    QSize viewportSize; // what is left of the area once the scroll bars are placed
    bool horizontalBar = false;
    bool verticalBar = false;

    // The paper's top-left corner in the viewport for the given scroll positions; a page
    // smaller than the viewport is centred.
    QPointF pageOrigin(int horizontalPosition, int verticalPosition) const;
    // The furthest scroll positions (0 when the content fits).
    int horizontalMaximum() const;
    int verticalMaximum() const;
};

class ViewerLayout {
public:
    static constexpr int kMargin = 30; // empty space around the page, in pixels
    static constexpr int kMinPercentage = 1;
    static constexpr int kMaxPercentage = 1000;

    // `pageMm` is the paper as it lies; `screenPixelsPerMm` the screen's scale at 100 %;
    // `area` the space for viewport and scroll bars together; `scrollBarExtent` the thickness of
    // one bar. Bars are only ever added while fitting, so the result is stable: a bar that the
    // page needs is never taken away again by the space it took.
    static ViewerGeometry compute(const QSizeF& pageMm, ZoomMode zoom, int percentage, double screenPixelsPerMm,
                                  const QSize& area, int scrollBarExtent);

    static int clampPercentage(int percentage);
};

} // namespace report
