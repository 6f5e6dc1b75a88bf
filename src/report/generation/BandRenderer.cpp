#include "report/generation/BandRenderer.h"

#include "report/model/Band.h"
#include "report/generation/CalcTotals.h"
#include "report/model/Calc.h"
#include "report/model/DataText.h"
#include "report/model/Image.h"
#include "report/model/Label.h"
#include "report/model/Line.h"
#include "report/model/Memo.h"
#include "report/model/Report.h"
#include "report/generation/RowLoop.h"
#include "report/model/Shape.h"
#include "report/generation/StackedBands.h"
#include "report/model/SubReport.h"
#include "report/model/SystemVariable.h"
#include "report/generation/TextMeasurer.h"
#include "report/generation/ValueFormatter.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace report {

namespace {

constexpr double kEpsilon = 1e-6;

bool isTextKind(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Label:
    case ItemKind::DataText:
    case ItemKind::Memo:
    case ItemKind::Calc:
    case ItemKind::SystemVariable:
        return true;
    default:
        return false;
    }
}

QString singleLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

double alignedLeft(const QRectF& box, double width, Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return box.right() - width;
    if (alignment & Qt::AlignHCenter)
        return box.left() + (box.width() - width) / 2;
    return box.left();
}

// Where a sub-report lands in its band: each shifted one moves by as much as the one it
// follows grew or shrank against its design.
class SubReportPlacer {
public:
    struct Entry {
        SubReport* subReport;
        double height;  // what it printed; 0 when hidden or without rows
    };

    explicit SubReportPlacer(const std::vector<Entry>& entries)
    {
        for (const Entry& entry : entries)
            entries_.emplace(entry.subReport, entry);
    }

    double top(SubReport* subReport, int depth = 0)
    {
        if (auto it = tops_.find(subReport); it != tops_.end())
            return it->second;
        if (depth > static_cast<int>(entries_.size())) {
            throw ReportError(QStringLiteral("Sub-report %1 is placed relative to itself through a "
                                             "chain of sub-reports").arg(subReport->name()));
        }
        double result = subReport->geometry().top();
        SubReport* anchor = subReport->shiftRelativeTo();
        auto anchorEntry = anchor != nullptr ? entries_.find(anchor) : entries_.end();
        if (anchorEntry != entries_.end()) {
            const double anchorBottom = top(anchor, depth + 1) + anchorEntry->second.height;
            result += anchorBottom - anchor->geometry().bottom();
        }
        tops_[subReport] = result;
        return result;
    }

private:
    std::unordered_map<SubReport*, Entry> entries_;
    std::unordered_map<SubReport*, double> tops_;
};

}  // namespace

struct BandRenderer::TextLayout {
    QStringList lines;
    QVector<double> widths;
    QRectF box;
    double lineSpacing = 0;
    double ascent = 0;
    double blockHeight() const { return lines.size() * lineSpacing; }
};

BandRenderer::BandRenderer(TextMeasurer& measurer, QDateTime runStarted)
    : measurer_(measurer), runStarted_(std::move(runStarted))
{
}

BandRenderer::ItemText BandRenderer::textOf(const TextItem& item, const Row& row, const CalcTotals& totals,
                                            int pageNumber) const
{
    const DateTimeText& dateTimeText = item.band()->report().settings().dateTimeText;
    const auto fieldText = [&](const QString& field, const QString& displayFormat) {
        const QVariant value = row.value(field);
        return ItemText{ValueFormatter::format(value, displayFormat, dateTimeText),
                        ValueFormatter::isNumberDateOrTime(value)};
    };
    switch (item.kind()) {
    case ItemKind::Label:
        return {static_cast<const Label&>(item).text(), false};
    case ItemKind::DataText: {
        const auto& data = static_cast<const DataText&>(item);
        return fieldText(data.field(), data.displayFormat());
    }
    case ItemKind::Memo: {
        const auto& memo = static_cast<const Memo&>(item);
        if (memo.field().isEmpty())
            return {memo.text(), false};
        return fieldText(memo.field(), QString());
    }
    case ItemKind::Calc: {
        const auto& calc = static_cast<const Calc&>(item);
        return {ValueFormatter::formatNumber(totals.value(calc), calc.displayFormat()), true};
    }
    case ItemKind::SystemVariable: {
        const auto& variable = static_cast<const SystemVariable&>(item);
        const QString& format = variable.displayFormat();
        switch (variable.variable()) {
        case SystemVariableKind::PageNumber:
            return {pageNumber > 0 ? QString::number(pageNumber) : QString(), true};
        case SystemVariableKind::DateTime:
            return {ValueFormatter::formatDateTime(runStarted_, format, dateTimeText), true};
        case SystemVariableKind::Date:
            return {ValueFormatter::formatDate(runStarted_.date(), format, dateTimeText), true};
        case SystemVariableKind::Time:
            return {ValueFormatter::formatTime(runStarted_.time(), format, dateTimeText), true};
        }
        return {};
    }
    default:
        return {};
    }
}

// Free text is cut at its box (fixed memos keep the lines that fit, other items the characters
// that fit). A number, date or time never is: where it would be cut it prints on one line
// overflowing its box on the side away from its alignment, as an auto-sized item grows. This
// is the one place that decides it, for every kind of item.
BandRenderer::TextLayout BandRenderer::layoutText(const TextItem& item, const ItemText& text, bool stretchAllowed)
{
    TextLayout layout;
    const FontSpec& font = item.font();
    const TextMeasurer::Metrics metrics = measurer_.metrics(font);
    layout.lineSpacing = metrics.lineSpacing;
    layout.ascent = metrics.ascent;
    layout.box = item.geometry();

    if (item.wordWrap()) {
        const bool isMemo = item.kind() == ItemKind::Memo;
        const bool stretches = isMemo && static_cast<const Memo&>(item).stretches() && stretchAllowed;
        qsizetype maxLines = 0;
        if (isMemo && !stretches) {
            // A fixed memo shows the lines that fit its box, and at least the first.
            const auto fitting = static_cast<qsizetype>(
                std::floor((layout.box.height() + kEpsilon) / layout.lineSpacing));
            maxLines = std::max<qsizetype>(1, fitting);
        }
        const QStringList lines = measurer_.wrap(font, text.text, layout.box.width(), text.wholeValue ? 0 : maxLines);
        if (maxLines == 0 || lines.size() <= maxLines) {
            layout.lines = lines;
            for (const QString& line : layout.lines)
                layout.widths.append(measurer_.width(font, line));
            return layout;
        }
    }

    QString line = singleLine(text.text);
    double width = measurer_.width(font, line);
    const bool tooWide = width > layout.box.width() + kEpsilon;
    if (item.autoSize() || (tooWide && text.wholeValue)) {
        layout.box.setLeft(alignedLeft(item.geometry(), width, item.alignment()));
        layout.box.setWidth(width);
    } else if (tooWide) {
        line = measurer_.cut(font, line, layout.box.width());
        width = measurer_.width(font, line);
    }
    layout.lines.append(line);
    layout.widths.append(width);
    return layout;
}

void BandRenderer::emitText(RenderedBand& out, const TextItem& item, const TextLayout& layout,
                            double growth)
{
    QRectF box = layout.box;
    if (item.stretchesWithBand())
        box.setHeight(std::max(0.0, box.height() + growth));
    const double block = layout.blockHeight();
    if (!item.isTransparent() && item.background().isValid()) {
        QRectF background = box;
        background.setHeight(std::max(box.height(), block));
        out.add(RectPrimitive{background, QColor(), item.background(), 0});
    }
    double top = box.top();
    if ((item.alignment() & Qt::AlignVCenter) && block < box.height())
        top += (box.height() - block) / 2;
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        const double lineTop = top + static_cast<double>(i) * layout.lineSpacing;
        const double width = layout.widths.at(i);
        if (!layout.lines.at(i).isEmpty()) {
            TextPrimitive text;
            text.box = QRectF(alignedLeft(box, width, item.alignment()), lineTop, width, layout.lineSpacing);
            text.baseline = lineTop + layout.ascent;
            text.text = layout.lines.at(i);
            text.font = item.font();
            text.color = item.color();
            out.add(std::move(text));
        }
        out.addInterval(lineTop, lineTop + layout.lineSpacing, RenderedBand::Span::Solid);
    }
}

std::optional<RenderedBand> BandRenderer::renderChild(SubReport& subReport)
{
    StackedBands stack;
    CalcTotals totals(subReport.report());
    RowLoop loop(subReport.report(), *this, stack, totals);
    loop.begin();
    while (loop.step()) {
    }
    return stack.take();
}

std::optional<RenderedBand> BandRenderer::render(Band& band, const RowPtr& row,
                                                 const CalcTotals& totals, int pageNumber)
{
    if (band.beforePrint())
        band.beforePrint()();
    if (!band.isVisible())
        return std::nullopt;

    static const Row emptyRow;
    const Row& current = row ? *row : emptyRow;
    const bool dynamic = band.heightRule() == HeightRule::Dynamic;
    const double designed = band.height();

    // First pass: measure texts and print child reports, to learn the band's height.
    std::vector<std::optional<TextLayout>> layouts(band.items().size());
    std::vector<std::optional<RenderedBand>> children(band.items().size());
    std::vector<SubReportPlacer::Entry> subReports;
    double memoGrowth = 0;
    double staticBottom = 0;
    double designedBottom = 0;
    for (std::size_t i = 0; i < band.items().size(); ++i) {
        Item& item = *band.items()[i];
        designedBottom = std::max(designedBottom, item.geometry().bottom());
        if (item.kind() == ItemKind::SubReport) {
            auto& subReport = static_cast<SubReport&>(item);
            if (item.isVisible())
                children[i] = renderChild(subReport);
            subReports.push_back({&subReport, children[i] ? children[i]->height() : 0.0});
            continue;
        }
        if (!item.isVisible())
            continue;
        double bottom = item.geometry().bottom();
        if (isTextKind(item.kind())) {
            const auto& textItem = static_cast<const TextItem&>(item);
            layouts[i] = layoutText(textItem, textOf(textItem, current, totals, pageNumber), dynamic);
            if (item.kind() == ItemKind::Memo && static_cast<const Memo&>(item).stretches() && dynamic) {
                const double needed = layouts[i]->blockHeight();
                memoGrowth = std::max(memoGrowth, needed - item.geometry().height());
                bottom = std::max(bottom, item.geometry().top() + needed);
            }
        }
        if (!item.stretchesWithBand())
            staticBottom = std::max(staticBottom, bottom);
    }

    SubReportPlacer placer(subReports);
    double height = designed + memoGrowth;
    if (!subReports.empty()) {
        double contentBottom = staticBottom;
        for (const auto& entry : subReports) {
            if (entry.height > 0)
                contentBottom = std::max(contentBottom, placer.top(entry.subReport) + entry.height);
        }
        height = contentBottom + std::max(0.0, designed - designedBottom);
    }
    const double growth = height - designed;

    // Second pass: primitives in the band's painting order.
    RenderedBand out(band.kind(), height, row);
    out.setSplittable(!subReports.empty());
    for (std::size_t i = 0; i < band.items().size(); ++i) {
        Item& item = *band.items()[i];
        if (!item.isVisible())
            continue;
        QRectF box = item.geometry();
        if (item.stretchesWithBand())
            box.setHeight(std::max(0.0, box.height() + growth));
        switch (item.kind()) {
        case ItemKind::Shape: {
            const auto& shape = static_cast<const Shape&>(item);
            out.add(RectPrimitive{box, shape.outline(), shape.fill(), shape.outlineWidthPt()});
            break;
        }
        case ItemKind::Line: {
            const auto& line = static_cast<const Line&>(item);
            LinePrimitive primitive;
            primitive.widthPt = line.weightPt();
            primitive.color = line.color();
            switch (line.side()) {
            case LineSide::Top:
                primitive.from = box.topLeft();
                primitive.to = box.topRight();
                break;
            case LineSide::Bottom:
                primitive.from = box.bottomLeft();
                primitive.to = box.bottomRight();
                break;
            case LineSide::Left:
                primitive.from = box.topLeft();
                primitive.to = box.bottomLeft();
                break;
            case LineSide::Right:
                primitive.from = box.topRight();
                primitive.to = box.bottomRight();
                break;
            }
            out.add(primitive);
            break;
        }
        case ItemKind::Image: {
            const auto& image = static_cast<const Image&>(item);
            if (image.picture().isNull())
                break;
            QRectF target = box;
            if (image.keepsAspectRatio()) {
                QSizeF fitted = QSizeF(image.picture().size()).scaled(box.size(), Qt::KeepAspectRatio);
                target = QRectF(box.left() + (box.width() - fitted.width()) / 2,
                                box.top() + (box.height() - fitted.height()) / 2, fitted.width(),
                                fitted.height());
            }
            out.add(ImagePrimitive{target, image.picture()});
            out.addInterval(target.top(), target.bottom(), RenderedBand::Span::Solid);
            break;
        }
        case ItemKind::SubReport: {
            if (!children[i])
                break;
            auto& subReport = static_cast<SubReport&>(item);
            const double top = placer.top(&subReport);
            out.append(*children[i], QPointF(box.left(), top));
            if (subReport.keepsTogether())
                out.addInterval(top, top + children[i]->height(), RenderedBand::Span::KeptTogether);
            break;
        }
        default:
            if (layouts[i])
                emitText(out, static_cast<const TextItem&>(item), *layouts[i], growth);
            break;
        }
    }
    return out;
}

}  // namespace report
