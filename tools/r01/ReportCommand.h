#pragma once

#include <QStringList>

namespace r01tool {

// r01 report [--settings FILE] --layout 8|6 --line ID --date DATE [--mode 0|1]
//            --out|-o FILE.pdf|FILE.raf|- [--quiet]
// Runs report R01 as its window does, without a window: connects through the data module,
// makes the line's company current, runs the receiving query, refills the scratch list, reads
// the company's emission-date setting, generates the pages with the report events and writes
// them to a PDF file, a page archive or ("-") standard output as PDF. Prints "FILE: N page(s)"
// (on standard error after "-"); progress goes to standard error when that is a terminal;
// --quiet silences both. A day without receivings is said on standard error.
class ReportCommand {
public:
    static int run(const QStringList& arguments);
};

} // namespace r01tool
