/*
 * Lays out one text item and then draws it into a rendered band. `of` must run first: with the
 * measurer it settles the lines, one width for each line, and the box. `emit` does not measure
 * again; it places those lines by the stored widths, following the item's alignment and the band's
 * growth. Code that changes the lines must change the widths with them.
 */
#include "report/generation/TextLayout.h"

#include "report/generation/ItemText.h"
#include "report/generation/RenderedBand.h"
#include "report/generation/TextMeasurer.h"
#include "report/model/TextItem.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double kEpsilon = 1e-6;

QString singleLine(QString text)
{
    // The pair goes first so that it becomes one space; replaced one by one it would leave two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// The width may exceed the box. For a box from 10 to 30 and a width of 25, right alignment starts
// at 5, centred at 7.5 and left at 10, so the excess falls on the side away from the alignment.
double alignedLeft(const QRectF& box, double width, Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return box.right() - width;
    if (alignment & Qt::AlignHCenter)
        return box.left() + (box.width() - width) / 2;
    return box.left();
}

} // namespace

TextLayout TextLayout::of(TextMeasurer& measurer, const TextItem& item, const ItemText& text, bool linesThatFit)
{
    TextLayout layout;
    const FontSpec& font = item.font();
    const TextMeasurer::Metrics metrics = measurer.metrics(font);
    layout.lineSpacing = metrics.lineSpacing;
    layout.ascent = metrics.ascent;
    layout.box = item.geometry();

    if (item.wordWrap()) {
        qsizetype maxLines = 0;
        if (linesThatFit) {
            const auto fitting =
                static_cast<qsizetype>(std::floor((layout.box.height() + kEpsilon) / layout.lineSpacing));
            maxLines = std::max<qsizetype>(1, fitting);
        }
        // A whole value is wrapped without a limit, so that the line count shows whether lines
        // would be lost. If so, the code falls through to the single line below.
        const QStringList lines = measurer.wrap(font, text.text, layout.box.width(), text.wholeValue ? 0 : maxLines);
        if (maxLines == 0 || lines.size() <= maxLines) {
            layout.lines = lines;
            for (const QString& line : layout.lines)
                layout.widths.append(measurer.width(font, line));
            return layout;
        }
    }

    QString line = singleLine(text.text);
    double width = measurer.width(font, line);
    const bool tooWide = width > layout.box.width() + kEpsilon;
    if (item.autoSize() || (tooWide && text.wholeValue)) {
        // QRectF::setLeft keeps the right edge and so changes the width, which is why the width is
        // set after it.
        layout.box.setLeft(alignedLeft(item.geometry(), width, item.alignment()));
        layout.box.setWidth(width);
    } else if (tooWide) {
        line = measurer.cut(font, line, layout.box.width());
        width = measurer.width(font, line);
    }
    layout.lines.append(line);
    layout.widths.append(width);
    return layout;
}

void TextLayout::emit(RenderedBand& out, const TextItem& item, double growth) const
{
    QRectF shown = box;
    if (item.stretchesWithBand())
        shown.setHeight(std::max(0.0, shown.height() + growth));
    const double block = blockHeight();
    if (!item.isTransparent() && item.background().isValid()) {
        QRectF background = shown;
        background.setHeight(std::max(shown.height(), block));
        out.add(RectPrimitive{background, QColor(), item.background(), 0});
    }
    double top = shown.top();
    // A block taller than the box is not centred; it starts at the top and runs out below.
    if ((item.alignment() & Qt::AlignVCenter) && block < shown.height())
        top += (shown.height() - block) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double lineTop = top + static_cast<double>(i) * lineSpacing;
        const double width = widths.at(i);
        // An empty line draws nothing but still adds its interval to the band below.
        if (!lines.at(i).isEmpty()) {
            TextPrimitive text;
            text.box = QRectF(alignedLeft(shown, width, item.alignment()), lineTop, width, lineSpacing);
            text.baseline = lineTop + ascent;
            text.text = lines.at(i);
            text.font = item.font();
            text.color = item.color();
            out.add(std::move(text));
        }
        out.addInterval(lineTop, lineTop + lineSpacing, RenderedBand::Span::Solid);
    }
}

} // namespace report
