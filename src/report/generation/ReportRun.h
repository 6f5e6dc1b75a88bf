#pragma once

#include "report/generation/BandRenderer.h"
#include "report/generation/CalcTotals.h"
#include "report/generation/PageComposer.h"
#include "report/generation/RowLoop.h"
#include "report/generation/TextMeasurer.h"

#include <functional>

namespace report {

class PageSink;
class Report;

// One generation of the main report: the row loop feeding the page composer, with the
// measurer and renderer they share. Driven a row at a time by Generator.
class ReportRun {
public:
    ReportRun(Report& report, PageSink& pages, std::function<void()> pageFinished);

    // Runs the report's before-print event and reads the first row.
    void begin();
    // One row, or the closing bands and last page; false when the report is complete.
    bool step();
    bool isFinished() const { return finished_; }

private:
    Report& report_;
    TextMeasurer measurer_;
    BandRenderer renderer_;
    CalcTotals totals_;
    PageComposer composer_;
    RowLoop loop_;
    bool finished_ = false;
};

} // namespace report
