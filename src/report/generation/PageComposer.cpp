/*
 * Fills pages from top to bottom with rendered bands and hands each finished page to the sink.
 * Bands arrive through place, which holds them while a kept-together group is open and otherwise
 * passes them to placeBand; that opens pages on demand, cuts bands and closes full pages. cursor_
 * is the y where the next band goes, and it must stay between bodyTop_ and bodyBottom_ while body
 * bands are placed. finish must be called after the last band, or the page still open is not
 * delivered.
 */
#include "report/generation/PageComposer.h"

#include "report/generation/BandRenderer.h"
#include "report/document/PageSink.h"
#include "report/model/Report.h"

#include <numeric>

namespace report {

namespace {

// Heights are sums of doubles, so a band that exactly fills the page may seem a hair too tall
// without this slack.
constexpr double kEpsilon = 1e-6;
// Less body than this between header and footer cannot hold a line of text.
constexpr double kMinimumBodyHeight = 1.0;

} // namespace

PageComposer::PageComposer(Report& report, BandRenderer& renderer, const CalcTotals& totals, PageSink& pages)
    : report_(report)
    , renderer_(renderer)
    , totals_(totals)
    , pages_(pages)
{}

int PageComposer::currentPageNumber() const
{
    return pagesFinished_ + 1;
}

void PageComposer::openPage(const RowPtr& row)
{
    const ReportSettings& settings = report_.settings();
    const QRectF printable = settings.printableRect();
    page_ = Page{};
    page_.number = currentPageNumber();
    page_.size = settings.pageSize();
    open_ = true;
    hasBody_ = false;
    // Gives the page footer a row even before a body band has been placed.
    lastRow_ = row;
    cursor_ = printable.top();

    if (Band* header = report_.band(BandKind::PageHeader)) {
        if (auto rendered = renderer_.render(*header, row, totals_, page_.number)) {
            const double height = rendered->height();
            put(std::move(*rendered));
            cursor_ += height;
        }
    }
    bodyTop_ = cursor_;
    bodyBottom_ = printable.bottom();
    // The footer is rendered only in finishPage, when the page's last row is known, so its set
    // height is reserved here. With a printable area from 10 to 287, a 20 mm header and a 15 mm
    // footer, the body runs from 30 to 272.
    if (Band* footer = report_.band(BandKind::PageFooter); footer != nullptr && footer->isVisible())
        bodyBottom_ -= footer->height();
    if (bodyHeight() < kMinimumBodyHeight) {
        throw ReportError(QStringLiteral("Report %1: page header and footer leave %2 mm of a %3 mm "
                                         "printable height for the body; at least %4 mm is needed")
                              .arg(report_.name())
                              .arg(bodyHeight(), 0, 'f', 2)
                              .arg(printable.height(), 0, 'f', 2)
                              .arg(kMinimumBodyHeight));
    }
}

void PageComposer::finishPage()
{
    if (!open_)
        return;
    const QRectF printable = report_.settings().printableRect();
    if (Band* footer = report_.band(BandKind::PageFooter)) {
        // Uses the last row placed on this page and the totals as they stand now.
        if (auto rendered = renderer_.render(*footer, lastRow_, totals_, page_.number)) {
            cursor_ = printable.bottom() - rendered->height();
            put(std::move(*rendered));
        }
    }
    ++pagesFinished_;
    pages_.addPage(std::move(page_));
    page_ = Page{};
    open_ = false;
    hasBody_ = false;
    // Runs after the state is reset, so currentPageNumber already gives the next page inside the
    // callback.
    if (pageFinished_)
        pageFinished_();
}

// Draws at cursor_ without advancing it; callers that stack further bands below must add the
// height themselves.
void PageComposer::put(RenderedBand band)
{
    const QPointF offset(report_.settings().printableRect().left(), cursor_);
    std::vector<Primitive> primitives = band.takePrimitives();
    page_.primitives.reserve(page_.primitives.size() + primitives.size());
    for (Primitive& primitive : primitives) {
        translate(primitive, offset);
        page_.primitives.push_back(std::move(primitive));
    }
}

void PageComposer::placeBand(RenderedBand band)
{
    for (;;) {
        if (!open_)
            openPage(band.row());
        if (band.height() <= available() + kEpsilon) {
            hasBody_ = true;
            lastRow_ = band.row();
            const double height = band.height();
            put(std::move(band));
            cursor_ += height;
            return;
        }
        // Taller than an empty page, so moving the band to the next page would not avoid a cut.
        const bool oversize = band.height() > bodyHeight() + kEpsilon;
        double cut = 0;
        if (band.isSplittable()) {
            cut = band.findBreak(available(), 0);
            // Stronger spans are given up only on an empty page. While the page has body content,
            // a failed search leads to a fresh page and another try there.
            if (cut <= 0 && !hasBody_) {
                cut = band.findBreak(available(), static_cast<int>(RenderedBand::Span::KeptTogether));
                if (cut <= 0)
                    cut = band.findBreak(available(), static_cast<int>(RenderedBand::Span::ChildBand));
            }
        } else if (oversize) {
            cut = band.findBreak(available(), static_cast<int>(RenderedBand::Span::ChildBand));
        }
        if (cut <= 0) {
            if (hasBody_) {
                finishPage();
                continue;
            }
            // An empty page and still no place to break: cut at the page end, which always
            // consumes part of the band.
            cut = available();
        }
        // What is left goes round the loop again on a new page. With a 242 mm body and 42 mm free,
        // a 300 mm band cut at 40 leaves 260; a cut at 238 on the next page leaves 22, which fits
        // on the third.
        put(band.takeTop(cut));
        hasBody_ = true;
        lastRow_ = band.row();
        finishPage();
    }
}

void PageComposer::place(RenderedBand band)
{
    if (keepDepth_ > 0) {
        kept_.push_back(std::move(band));
        return;
    }
    placeBand(std::move(band));
}

void PageComposer::beginKeepTogether()
{
    ++keepDepth_;
}

void PageComposer::endKeepTogether()
{
    // Only the end of the outermost group releases the held bands; an end without a begin is
    // ignored.
    if (keepDepth_ == 0 || --keepDepth_ > 0)
        return;
    std::vector<RenderedBand> bands = std::move(kept_);
    // A moved-from vector has no guaranteed content, so it is emptied before the next group uses
    // it.
    kept_.clear();
    if (bands.empty())
        return;
    // available and bodyHeight have meaning only once a page is open.
    if (!open_)
        openPage(bands.front().row());
    const double total = std::accumulate(bands.begin(), bands.end(), 0.0,
                                         [](double sum, const RenderedBand& b) { return sum + b.height(); });
    // The next page is assumed to have this page's header height.
    if (total > available() + kEpsilon && total <= bodyHeight() + kEpsilon && hasBody_)
        finishPage();
    for (RenderedBand& band : bands)
        placeBand(std::move(band));
}

void PageComposer::breakPage()
{
    // A page holding just its header is left open, so repeated breaks do not produce empty pages.
    if (open_ && hasBody_)
        finishPage();
}

void PageComposer::finish()
{
    // Groups still open would otherwise keep their held bands off the last page.
    while (keepDepth_ > 0)
        endKeepTogether();
    finishPage();
}

// Bypasses openPage, so this page has no header or footer, but it is counted and reported like the
// others.
void PageComposer::blankPage()
{
    Page page;
    page.number = currentPageNumber();
    page.size = report_.settings().pageSize();
    ++pagesFinished_;
    pages_.addPage(std::move(page));
    if (pageFinished_)
        pageFinished_();
}

} // namespace report
