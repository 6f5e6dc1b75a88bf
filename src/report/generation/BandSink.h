#pragma once

#include "report/generation/RenderedBand.h"

namespace report {

// Where a report's row loop sends its laid-out bands: onto pages for the main report, into
// one stacked block for a child report.
class BandSink {
public:
    virtual ~BandSink() = default;
    virtual void place(RenderedBand band) = 0;
    // Bands between these calls belong to a group kept together; calls nest.
    virtual void beginKeepTogether() = 0;
    virtual void endKeepTogether() = 0;
    // A group asks for a new page before it starts.
    virtual void breakPage() = 0;
};

} // namespace report
