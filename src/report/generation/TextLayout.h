#pragma once

#include <QRectF>
#include <QStringList>
#include <QVector>

namespace report {

class RenderedBand;
class TextItem;
class TextMeasurer;
struct ItemText;

// One text item laid out for one printing: its lines, their widths and the box they take.
struct TextLayout {
    QStringList lines;
    QVector<double> widths;
    QRectF box;
    double lineSpacing = 0;
    double ascent = 0;

    double blockHeight() const { return lines.size() * lineSpacing; }

    // Free text is cut at its box (fixed memos keep the lines that fit, other items the
    // characters that fit). A number, date or time never is: where it would be cut it prints on
    // one line overflowing its box on the side away from its alignment, as an auto-sized item
    // grows. This is the one place that decides it, for every kind of item. `linesThatFit` is
    // the rule of a memo that does not stretch: wrapped text keeps only the lines its box holds
    // (at least one); otherwise wrapped text keeps every line.
    static TextLayout of(TextMeasurer& measurer, const TextItem& item, const ItemText& text, bool linesThatFit);

    // Adds the item's lines (and its background when opaque) to the band; `growth` is how much
    // the band grew, which an item that stretches with its band follows.
    void emit(RenderedBand& out, const TextItem& item, double growth) const;
};

} // namespace report
