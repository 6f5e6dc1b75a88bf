#pragma once

#include <QStringList>

namespace r01tool {

// r01 report --settings FILE --version 8|6 --line ID --date YYYY-MM-DD [--mode 0|1]
//            --out FILE.pdf|FILE.raf
// Runs report R01 as its window does, without a window: connects through the data module,
// makes the line's company current, runs the receiving query, refills the scratch list, reads
// the company's emission-date setting, generates the pages with the report events and writes
// them to a PDF file or a page archive. Prints "FILE: N page(s)"; progress goes to standard
// error when that is a terminal.
class ReportCommand {
public:
    static int run(const QStringList& arguments);
};

} // namespace r01tool
