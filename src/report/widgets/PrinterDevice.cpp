#include "report/widgets/PrinterDevice.h"

#include "report/document/Document.h"
#include "report/devices/PageLayoutFor.h"
#include "report/document/PageReplay.h"
#include "report/model/ReportError.h"

#include <QPainter>
#include <QPrinter>

#include <vector>

namespace report {

namespace {

constexpr double kMmPerInch = 25.4;

}  // namespace

void PrinterDevice::print(const Document& document, QPrinter& printer, const PrintOptions& options)
{
    const int count = document.pageCount();
    const int from = options.fromPage == 0 ? 1 : options.fromPage;
    const int to = options.toPage == 0 ? count : options.toPage;
    if (count == 0)
        throw ReportError(QStringLiteral("Nothing to print: the report has no pages"));
    if (from < 1 || to > count || from > to) {
        throw ReportError(QStringLiteral("Page range %1-%2 does not lie within pages 1-%3 of the report")
                              .arg(from)
                              .arg(to)
                              .arg(count));
    }
    if (options.copies < 1)
        throw ReportError(QStringLiteral("Copies must be at least 1, not %1").arg(options.copies));

    printer.setDocName(document.title());
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(document.page(from - 1).size));

    // Printers that make copies themselves get each page once.
    int manualCopies = options.copies;
    printer.setCopyCount(options.copies);
    printer.setCollateCopies(options.collate);
    if (printer.supportsMultipleCopies())
        manualCopies = 1;
    else
        printer.setCopyCount(1);

    std::vector<int> order;
    if (options.collate) {
        for (int copy = 0; copy < manualCopies; ++copy)
            for (int page = from; page <= to; ++page)
                order.push_back(page - 1);
    } else {
        for (int page = from; page <= to; ++page)
            for (int copy = 0; copy < manualCopies; ++copy)
                order.push_back(page - 1);
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        throw ReportError(QStringLiteral("Cannot start printing on %1").arg(printer.printerName().isEmpty()
                                                                                ? printer.outputFileName()
                                                                                : printer.printerName()));
    }
    const double pixelsPerMm = printer.resolution() / kMmPerInch;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Page& page = document.page(order[i]);
        if (i > 0) {
            if (page.size != document.page(order[i - 1]).size)
                printer.setPageLayout(pageLayoutFor(page.size));
            if (!printer.newPage())
                throw ReportError(QStringLiteral("The printer refused a new page after page %1").arg(order[i - 1] + 1));
        }
        replayPage(painter, page, QPointF(0, 0), pixelsPerMm);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("Printing did not finish"));
}

}  // namespace report
