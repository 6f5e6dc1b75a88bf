#include "report/generation/BandRenderer.h"

#include "report/generation/CalcTotals.h"
#include "report/generation/ItemText.h"
#include "report/generation/RowLoop.h"
#include "report/generation/StackedBands.h"
#include "report/generation/SubReportPlacer.h"
#include "report/generation/TextLayout.h"
#include "report/model/Band.h"
#include "report/model/Report.h"
#include "report/model/VisitItem.h"

#include <algorithm>
#include <concepts>

namespace report {

// What the measuring pass learns of a band: each item's laid-out text or printed child report
// (by the item's index in the band), where its sub-reports go, and its height.
struct BandRenderer::Measure {
    struct ItemMeasure {
        std::optional<TextLayout> text;
        std::optional<RenderedBand> child;
    };

    std::vector<ItemMeasure> items;
    std::vector<SubReportPlacer::Entry> subReports;
    SubReportPlacer placer{{}};
    double height = 0;
    double growth = 0; // the height against the designed height
};

// The measuring pass, one function per kind of item that needs measuring: texts are laid out,
// child reports printed; every item says how far down it reaches.
class BandRenderer::Measuring {
public:
    Measuring(BandRenderer& renderer, const ItemTextSource& texts, bool dynamic, Measure& measure)
        : renderer_(renderer)
        , texts_(texts)
        , dynamic_(dynamic)
        , measure_(measure)
    {}

    // The next item to measure is the band's item `index`.
    Measuring& at(std::size_t index)
    {
        index_ = index;
        return *this;
    }

    // Printed in full to learn its height; a hidden one takes part in placing the others as
    // empty.
    void operator()(SubReport& subReport)
    {
        auto& child = measure_.items[index_].child;
        if (subReport.isVisible())
            child = renderer_.renderChild(subReport);
        measure_.subReports.push_back({&subReport, child ? child->height() : 0.0});
    }

    // A stretching memo in a dynamic band grows the band by as much as its text needs.
    void operator()(Memo& memo)
    {
        const bool stretches = memo.stretches() && dynamic_;
        const TextLayout& text = layOut(memo, !stretches);
        double bottom = memo.geometry().bottom();
        if (stretches) {
            memoGrowth_ = std::max(memoGrowth_, text.blockHeight() - memo.geometry().height());
            bottom = std::max(bottom, memo.geometry().top() + text.blockHeight());
        }
        reach(memo, bottom);
    }

    template <std::derived_from<TextItem> T>
    void operator()(T& item)
    {
        layOut(item, false);
        reach(item, item.geometry().bottom());
    }

    // Shapes, lines and pictures: only where they end.
    void operator()(Item& item) { reach(item, item.geometry().bottom()); }

    double memoGrowth() const { return memoGrowth_; }
    double staticBottom() const { return staticBottom_; }

private:
    template <typename T>
    const TextLayout& layOut(const T& item, bool linesThatFit)
    {
        auto& text = measure_.items[index_].text;
        text = TextLayout::of(renderer_.measurer_, item, texts_(item), linesThatFit);
        return *text;
    }

    // The bottom of what does not follow the band's height decides how small it may get.
    void reach(const Item& item, double bottom)
    {
        if (!item.stretchesWithBand())
            staticBottom_ = std::max(staticBottom_, bottom);
    }

    BandRenderer& renderer_;
    const ItemTextSource& texts_;
    bool dynamic_;
    Measure& measure_;
    std::size_t index_ = 0;
    double memoGrowth_ = 0;
    double staticBottom_ = 0;
};

// The emitting pass: one item's primitives, one function per kind of item.
class BandRenderer::Emitting {
public:
    Emitting(RenderedBand& out, Measure& measure) : out_(out), measure_(measure) {}

    // The next item to emit is the band's item `index`.
    Emitting& at(std::size_t index)
    {
        index_ = index;
        return *this;
    }

    void operator()(const Shape& shape) const
    {
        out_.add(RectPrimitive{boxOf(shape), shape.outline(), shape.fill(), shape.outlineWidthPt()});
    }

    void operator()(const Line& line) const
    {
        const QRectF box = boxOf(line);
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
        out_.add(primitive);
    }

    void operator()(const Image& image) const
    {
        if (image.picture().isNull())
            return;
        const QRectF box = boxOf(image);
        QRectF target = box;
        if (image.keepsAspectRatio()) {
            const QSizeF fitted = QSizeF(image.picture().size()).scaled(box.size(), Qt::KeepAspectRatio);
            target = QRectF(box.left() + (box.width() - fitted.width()) / 2,
                            box.top() + (box.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        }
        out_.add(ImagePrimitive{target, image.picture()});
        out_.addInterval(target.top(), target.bottom(), RenderedBand::Span::Solid);
    }

    void operator()(SubReport& subReport) const
    {
        const std::optional<RenderedBand>& child = measure_.items[index_].child;
        if (!child)
            return;
        const double top = measure_.placer.top(&subReport);
        out_.append(*child, QPointF(boxOf(subReport).left(), top));
        if (subReport.keepsTogether())
            out_.addInterval(top, top + child->height(), RenderedBand::Span::KeptTogether);
    }

    void operator()(const TextItem& item) const
    {
        if (const std::optional<TextLayout>& text = measure_.items[index_].text)
            text->emit(out_, item, measure_.growth);
    }

private:
    // The item's box, grown with the band when it stretches with it.
    QRectF boxOf(const Item& item) const
    {
        QRectF box = item.geometry();
        if (item.stretchesWithBand())
            box.setHeight(std::max(0.0, box.height() + measure_.growth));
        return box;
    }

    RenderedBand& out_;
    Measure& measure_;
    std::size_t index_ = 0;
};

BandRenderer::BandRenderer(TextMeasurer& measurer, QDateTime runStarted)
    : measurer_(measurer)
    , runStarted_(std::move(runStarted))
{}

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

BandRenderer::Measure BandRenderer::measure(Band& band, const ItemTextSource& texts)
{
    Measure measure;
    measure.items.resize(band.items().size());
    Measuring measuring(*this, texts, band.heightRule() == HeightRule::Dynamic, measure);
    double designedBottom = 0;
    for (std::size_t i = 0; i < band.items().size(); ++i) {
        Item& item = *band.items()[i];
        designedBottom = std::max(designedBottom, item.geometry().bottom());
        if (item.isVisible() || item.kind() == ItemKind::SubReport)
            visitItem(item, measuring.at(i));
    }

    // A band holding sub-reports is as tall as its content plus the room designed under it;
    // other bands are their designed height plus what stretching memos need.
    const double designed = band.height();
    measure.placer = SubReportPlacer(measure.subReports);
    measure.height = designed + measuring.memoGrowth();
    if (!measure.subReports.empty()) {
        double contentBottom = measuring.staticBottom();
        for (const SubReportPlacer::Entry& entry : measure.subReports) {
            if (entry.height > 0)
                contentBottom = std::max(contentBottom, measure.placer.top(entry.subReport) + entry.height);
        }
        measure.height = contentBottom + std::max(0.0, designed - designedBottom);
    }
    measure.growth = measure.height - designed;
    return measure;
}

std::optional<RenderedBand> BandRenderer::render(Band& band, const RowPtr& row, const CalcTotals& totals,
                                                 int pageNumber)
{
    if (band.beforePrint())
        band.beforePrint()();
    if (!band.isVisible())
        return std::nullopt;

    static const Row emptyRow;
    const ItemTextSource texts(row ? *row : emptyRow, totals, pageNumber, runStarted_,
                               band.report().settings().dateTimeText);
    Measure measure = this->measure(band, texts);

    RenderedBand out(band.kind(), measure.height, row);
    out.setSplittable(!measure.subReports.empty());
    Emitting emitting(out, measure);
    for (std::size_t i = 0; i < band.items().size(); ++i) {
        Item& item = *band.items()[i];
        if (item.isVisible())
            visitItem(item, emitting.at(i));
    }
    return out;
}

} // namespace report
