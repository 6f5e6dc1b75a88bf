/*
 * Carries out a print request from the viewer. The request is validated first, then its page
 * choice is resolved to a span, and the destination decides the rest. A printer receives the full
 * document with the span as options, while the PDF and archive writers receive a new document
 * holding just the chosen pages. Refusals are thrown as ReportError.
 */
#include "report/ViewerPrintJob.h"

#include "report/Document.h"
#include "report/PageArchive.h"
#include "report/PdfDevice.h"
#include "report/PrinterDevice.h"
#include "report/ReportError.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

// The span counts from 1 and includes both ends, while page() counts from 0: a span of 3 to 5
// copies the pages at indexes 2, 3 and 4.
Document pagesOf(const Document& document, const PageSpan& span)
{
    Document part(document.title());
    for (int page = span.first; page <= span.last; ++page)
        part.addPage(document.page(page - 1));
    part.setComplete(true);
    return part;
}

void printOnPrinter(const Document& document, const PrintDialogResult& choice, const PageSpan& span)
{
    // Tested before the lookup so that a machine without printers gets its own advice instead of a
    // complaint about a name with an empty list.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        throw ReportError(QStringLiteral(
            "Cannot print: no printer is installed; print to a PDF or archive file instead"));
    }
    const QPrinterInfo info = choice.printerName.isEmpty()
                                  ? QPrinterInfo::defaultPrinter()
                                  : QPrinterInfo::printerInfo(choice.printerName);
    if (info.isNull()) {
        throw ReportError(QStringLiteral("Cannot print: printer \"%1\" is not installed (installed: %2)")
                              .arg(choice.printerName,
                                   QPrinterInfo::availablePrinterNames().join(QStringLiteral(", "))));
    }
    QPrinter printer(info, QPrinter::HighResolution);
    PrintOptions options;
    options.fromPage = span.first;
    options.toPage = span.last;
    options.copies = choice.copies;
    PrinterDevice::print(document, printer, options);
}

}  // namespace

void ViewerPrintJob::run(const Document& document, const PrintDialogResult& choice, int currentPage)
{
    // Must precede pages(), so that a span is worked out just for a request that passed.
    const QString problem = choice.validate();
    if (!problem.isEmpty())
        throw ReportError(QStringLiteral("Print request refused: %1").arg(problem));
    const PageSpan span = choice.pages(currentPage, document.pageCount());

    switch (choice.destination) {
    case PrintDestination::Printer:
        printOnPrinter(document, choice, span);
        return;
    case PrintDestination::PdfFile:
        PdfDevice::write(pagesOf(document, span), choice.filePath);
        return;
    case PrintDestination::ArchiveFile:
        PageArchive::write(pagesOf(document, span), choice.filePath);
        return;
    }
}

}  // namespace report
