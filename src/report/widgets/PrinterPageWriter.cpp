#include "report/widgets/PrinterPageWriter.h"

#include "report/document/Page.h"
#include "report/model/ReportError.h"

#include <QPrinter>

namespace report {

namespace {

// The printer's settings the painter needs are made before it starts.
QPrinter& prepared(QPrinter& printer, const QString& title)
{
    printer.setDocName(title);
    printer.setFullPage(true);
    return printer;
}

} // namespace

PrinterPageWriter::PrinterPageWriter(QPrinter& printer, const QString& title, int copiesInARow,
                                     const PrintDialogTexts& texts)
    : printer_(prepared(printer, title))
    , copiesInARow_(copiesInARow)
    , painter_(printer_, printer_.resolution())
    , texts_(texts)
{
    if (copiesInARow < 1)
        throw ReportError(QStringLiteral("Copies must be at least 1, not %1").arg(copiesInARow));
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
        switch (painter_.paint(page)) {
        case PagedDevicePainter::Result::Painted:
            break;
        case PagedDevicePainter::Result::NotStarted:
            throw ReportError(texts_.printingNotStarted.arg(printer_.printerName().isEmpty() ? printer_.outputFileName()
                                                                                             : printer_.printerName()));
        case PagedDevicePainter::Result::NoNewSheet:
            throw ReportError(texts_.printerRefusedPage.arg(lastPageNumber_));
        }
        lastPageNumber_ = page.number;
    }
}

void PrinterPageWriter::finish()
{
    if (pageCount() == 0)
        throw ReportError(texts_.nothingToPrint);
    if (!painter_.end())
        throw ReportError(texts_.printingNotFinished);
}

} // namespace report
