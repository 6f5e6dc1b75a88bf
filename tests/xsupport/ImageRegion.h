#pragma once

#include <QColor>
#include <QRect>
#include <QString>

namespace xtest {

// What a rectangle of a picture holds: how many colours, which colour covers most of it (the
// background) and how many pixels differ from that. A blank region is one colour; a page with
// text on it has thousands of pixels in other colours.
struct ImageRegion {
    QRect area; // the part inspected (clipped to the picture)
    int colours = 0; // distinct colours
    QRgb background = 0; // the commonest colour
    qint64 pixels = 0;
    qint64 otherPixels = 0; // pixels not of the background colour
    QString error; // set when the picture could not be read or the area is empty

    // Not blank: more than one colour, and at least `minFraction` of the pixels off the
    // background (so a lone stray pixel or a thin border does not count as content).
    bool hasContent(double minFraction = 0.001) const;
    // One line for a test failure: area, colours, background and the share of other pixels.
    QString describe() const;

    // Counts the pixels of `area` in the PNG (or any format Qt reads) at `path`.
    static ImageRegion inspect(const QString& path, const QRect& area);
    // The middle of a screenshot of a whole `screen`, where a preview window shows its page.
    static ImageRegion inspectMiddle(const QString& path, const QSize& screen);
};

} // namespace xtest
