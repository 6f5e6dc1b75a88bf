#pragma once

#include "report/generation/CalcTotals.h"
#include "report/pipeline/Row.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace report {

class Band;
class BandRenderer;
class BandSink;
class Report;

// Walks one report's pipeline in order and sends its bands to a sink: the title before the
// first row, group headers and footers where the break fields change, one detail per row, the
// summary after the last row. A report without rows sends nothing.
class RowLoop {
public:
    // The totals are the report's own (CalcTotals of the same report); the caller keeps them so
    // page headers and footers can show them too.
    RowLoop(Report& report, BandRenderer& renderer, BandSink& sink, CalcTotals& totals);

    // The page number that page-number items outside the page header and footer show.
    void setPageNumberSource(std::function<int()> source) { pageNumber_ = std::move(source); }

    // Runs the report's before-print event, reads the first row and checks that the pipeline
    // has every column the layout reads.
    void begin();
    // Prints the next row with the group bands around it, or after the last row the closing
    // bands. False when nothing was left to do.
    bool step();

    bool hasRows() const { return hasRows_; }

private:
    void validate() const;
    void print(Band* band, const RowPtr& row);
    void closeGroups(std::size_t fromLevel);

    Report& report_;
    BandRenderer& renderer_;
    BandSink& sink_;
    CalcTotals& totals_;
    std::function<int()> pageNumber_;
    std::shared_ptr<const RowSchema> schema_;
    std::vector<QVariant> groupValues_;
    RowPtr previous_;
    bool begun_ = false;
    bool hasRows_ = false;
    bool done_ = false;
};

} // namespace report
