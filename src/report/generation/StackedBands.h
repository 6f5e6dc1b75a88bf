#pragma once

#include "report/generation/BandSink.h"

#include <optional>

namespace report {

// Collects the bands of a child report one under another into a single block that its
// sub-report places in the parent's band. Page breaks are the parent's business, so a child's
// groups only mark their bands as child bands the parent's page break should not cut.
class StackedBands : public BandSink {
public:
    void place(RenderedBand band) override;
    void beginKeepTogether() override {}
    void endKeepTogether() override {}
    void breakPage() override {}

    // The block, or nothing when no band printed.
    std::optional<RenderedBand> take();

private:
    RenderedBand block_{BandKind::Detail, 0, nullptr};
    bool empty_ = true;
};

} // namespace report
