#pragma once

#include "report/generation/RenderedBand.h"

#include <QDateTime>

#include <optional>

namespace report {

class Band;
class CalcTotals;
class SubReport;
class TextMeasurer;
class TextItem;

// Lays out one band for one printing: runs its before-print event, measures its texts, grows
// it with its stretching memos and sub-reports, and turns its visible items into primitives.
// Returns nothing when the band is hidden. Sub-reports print their child report in full here.
class BandRenderer {
public:
    BandRenderer(TextMeasurer& measurer, QDateTime runStarted);

    std::optional<RenderedBand> render(Band& band, const RowPtr& row, const CalcTotals& totals,
                                       int pageNumber);

    TextMeasurer& measurer() { return measurer_; }

private:
    struct TextLayout;
    struct SubReportBlock;

    // An item's text, and whether it is a number, date or time (which is never cut).
    struct ItemText {
        QString text;
        bool wholeValue = false;
    };

    ItemText textOf(const TextItem& item, const Row& row, const CalcTotals& totals, int pageNumber) const;
    TextLayout layoutText(const TextItem& item, const ItemText& text, bool stretchAllowed);
    void emitText(RenderedBand& out, const TextItem& item, const TextLayout& layout, double growth);
    std::optional<RenderedBand> renderChild(SubReport& subReport);

    TextMeasurer& measurer_;
    QDateTime runStarted_;
};

}  // namespace report
