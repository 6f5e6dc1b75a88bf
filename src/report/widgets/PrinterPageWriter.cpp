#include "report/widgets/PrinterPageWriter.h"

#include "report/devices/PageLayoutFor.h"
#include "report/document/PageReplay.h"
#include "report/model/ReportError.h"

#include <QPrinter>

namespace report {

namespace {

constexpr double kMmPerInch = 25.4;

}  // namespace

PrinterPageWriter::PrinterPageWriter(QPrinter& printer, const QString& title, int copiesInARow)
    : printer_(printer), copiesInARow_(copiesInARow)
{
    if (copiesInARow < 1)
        throw ReportError(QStringLiteral("Copies must be at least 1, not %1").arg(copiesInARow));
    printer_.setDocName(title);
    printer_.setFullPage(true);
}

PrinterPageWriter::~PrinterPageWriter()
{
    // Unfinished (an error on the way): the job is aborted where the print system can drop it;
    // one that cannot gets the pages printed so far.
    if (painter_.isActive()) {
        printer_.abort();
        painter_.end();
    }
}

void PrinterPageWriter::write(const Page& page)
{
    for (int copy = 0; copy < copiesInARow_; ++copy) {
        if (pageCount_ == 0) {
            // The layout is set before the job starts, so the first sheet has the page's size.
            printer_.setPageLayout(pageLayoutFor(page.size));
            if (!painter_.begin(&printer_)) {
                throw ReportError(QStringLiteral("Cannot start printing on %1")
                                      .arg(printer_.printerName().isEmpty() ? printer_.outputFileName()
                                                                            : printer_.printerName()));
            }
            pixelsPerMm_ = printer_.resolution() / kMmPerInch;
        } else {
            if (page.size != lastSize_)
                printer_.setPageLayout(pageLayoutFor(page.size));
            if (!printer_.newPage())
                throw ReportError(QStringLiteral("The printer refused a new page after page %1").arg(lastPageNumber_));
        }
        lastSize_ = page.size;
        lastPageNumber_ = page.number;
        ++pageCount_;
        replayPage(painter_, page, QPointF(0, 0), pixelsPerMm_);
    }
}

void PrinterPageWriter::finish()
{
    if (pageCount_ == 0)
        throw ReportError(QStringLiteral("Nothing to print: the report has no pages"));
    if (!painter_.end())
        throw ReportError(QStringLiteral("Printing did not finish"));
}

}  // namespace report
