#pragma once

#include "report/generation/RenderedBand.h"

#include <QDateTime>

#include <optional>

namespace report {

class Band;
class CalcTotals;
class ItemTextSource;
class SubReport;
class TextMeasurer;

// Lays out one band for one printing: runs its before-print event, measures its texts, grows
// it with its stretching memos and sub-reports, and turns its visible items into primitives.
// Returns nothing when the band is hidden. Sub-reports print their child report in full here.
//
// Two passes: measure() lays out every item's text and prints every child report, which gives
// the band's height; then each visible item adds its primitives, in the band's painting order,
// through the emit function of its kind (BandRenderer.cpp).
class BandRenderer {
public:
    BandRenderer(TextMeasurer& measurer, QDateTime runStarted);

    std::optional<RenderedBand> render(Band& band, const RowPtr& row, const CalcTotals& totals, int pageNumber);

    TextMeasurer& measurer() { return measurer_; }

private:
    struct Measure;
    class Measuring;
    class Emitting;

    Measure measure(Band& band, const ItemTextSource& texts);
    std::optional<RenderedBand> renderChild(SubReport& subReport);

    TextMeasurer& measurer_;
    QDateTime runStarted_;
};

} // namespace report
