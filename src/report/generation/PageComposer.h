#pragma once

#include "report/generation/BandSink.h"
#include "report/document/Page.h"

#include <functional>
#include <vector>

namespace report {

class BandRenderer;
class CalcTotals;
class PageSink;
class Report;

// Lays the main report's bands onto pages. Every page gets the page header at the top of the
// printable area and the page footer at its bottom; body bands fill the space between.
//
// Where a band goes:
// - a band that fits in the rest of the page goes there;
// - a band that does not, but fits on an empty page, starts the next page;
// - a band holding sub-reports starts where it is and continues on the next page, broken
//   between its child report's bands; a kept-together sub-report moves whole to the next page
//   when it fits there;
// - a band taller than a whole page starts where it is and continues on as many pages as it
//   needs, broken between text lines (frames and rules are cut at the page end and go on);
//   only a single line taller than the page is cut through. Every break consumes some of the
//   band, so nothing loops and nothing is lost.
// Finished pages go to a PageSink: the Document, or a device writing them as they come.
// A kept-together group is held back until its footer, then placed whole on this page or the
// next; a group taller than a page is placed band by band under the rules above.
class PageComposer : public BandSink {
public:
    PageComposer(Report& report, BandRenderer& renderer, const CalcTotals& totals, PageSink& pages);

    void place(RenderedBand band) override;
    void beginKeepTogether() override;
    void endKeepTogether() override;
    void breakPage() override;

    // Closes the last page.
    void finish();
    // The single page of a report without rows.
    void blankPage();

    // The page now being filled (the next one when none is open).
    int currentPageNumber() const;
    void setPageFinishedCallback(std::function<void()> callback) { pageFinished_ = std::move(callback); }

private:
    void openPage(const RowPtr& row);
    void finishPage();
    void put(RenderedBand band);
    void placeBand(RenderedBand band);
    double available() const { return bodyBottom_ - cursor_; }
    double bodyHeight() const { return bodyBottom_ - bodyTop_; }

    Report& report_;
    BandRenderer& renderer_;
    const CalcTotals& totals_;
    PageSink& pages_;
    int pagesFinished_ = 0;
    std::function<void()> pageFinished_;

    Page page_;
    bool open_ = false;
    bool hasBody_ = false;
    double cursor_ = 0;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;
    RowPtr lastRow_;

    int keepDepth_ = 0;
    std::vector<RenderedBand> kept_;
};

} // namespace report
