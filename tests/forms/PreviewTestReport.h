#pragma once

#include "report/pipeline/MemoryPipeline.h"
#include "report/model/Report.h"

namespace forms::test {

// A landscape A4 report of `rowCount` numbered rows, 25 to a page, with a page header and the
// page number in the footer: enough pages to page and scroll through. It counts its
// generations and can be told to fail at a row, to show how the preview reports engine errors.
class PreviewTestReport {
public:
    static constexpr int kRowsPerPage = 25;

    explicit PreviewTestReport(int rowCount);
    PreviewTestReport(const PreviewTestReport&) = delete;
    PreviewTestReport& operator=(const PreviewTestReport&) = delete;

    int pageCount() const { return (rows.rowCount() + kRowsPerPage - 1) / kRowsPerPage; }

    report::MemoryPipeline rows;
    report::Report report;
    int generations = 0; // runs of the report's before-print event
    int failAtRow = 0; // when above 0, printing this row throws a ReportError

private:
    int rowNumber_ = 0;
};

} // namespace forms::test
