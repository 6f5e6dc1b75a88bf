/*
 * Validates a page range and copy count, then feeds the chosen pages to a PrinterPageWriter in the
 * order the copy plan asks for.
 */
#include "report/widgets/PrinterDevice.h"

#include "report/document/Document.h"
#include "report/model/ReportError.h"
#include "report/widgets/PrinterPageWriter.h"

#include <QPrinter>

namespace report {

void PrinterDevice::print(const Document& document, QPrinter& printer, const PrintOptions& options,
                          const PrintDialogTexts& texts)
{
    const int count = document.pageCount();
    // With 10 pages, 0 and 0 become 1 to 10.
    const int from = options.fromPage == 0 ? 1 : options.fromPage;
    const int to = options.toPage == 0 ? count : options.toPage;
    // Checked before the range, which for an empty document would be 1 to 0 and fail with the
    // wrong message.
    if (count == 0)
        throw ReportError(texts.nothingToPrint);
    if (from < 1 || to > count || from > to) {
        throw ReportError(QStringLiteral("Page range %1-%2 does not lie within pages 1-%3 of the report")
                              .arg(from)
                              .arg(to)
                              .arg(count));
    }
    if (options.copies < 1)
        throw ReportError(QStringLiteral("Copies must be at least 1, not %1").arg(options.copies));

    const CopyPlan plan = planCopies(printer, options.copies, options.collate);
    PrinterPageWriter writer(printer, document.title(), plan.inARow, texts);
    // Three copies of pages 1-2 come out as 1 2 1 2 1 2 collated, or 1 1 1 2 2 2 otherwise.
    for (int set = 0; set < plan.sets; ++set) {
        for (int page = from; page <= to; ++page)
            writer.write(document.page(page - 1));
    }
    // Without this call the writer's destructor would abort the job.
    writer.finish();
}

PrinterDevice::CopyPlan PrinterDevice::planCopies(QPrinter& printer, int copies, bool collate)
{
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    if (printer.supportsMultipleCopies())
        return CopyPlan{};
    // Back to one, so that copies repeated here are not multiplied by the printer's own setting.
    printer.setCopyCount(1);
    return collate ? CopyPlan{.sets = copies, .inARow = 1} : CopyPlan{.sets = 1, .inARow = copies};
}

} // namespace report
