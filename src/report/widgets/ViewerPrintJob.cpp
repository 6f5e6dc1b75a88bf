/*
 * Sends a chosen range of pages to a printer, a PDF file or an archive file, by one of two routes.
 * run() takes the pages from a finished document, while generateInto() lets a generator pass each
 * page through a range filter to the writer as it is made. Both routes check the choice before any
 * output is opened, and both turn file errors into ReportError in the dialog's texts. On the
 * generating route, what can refuse or decline a printer job is settled before the generator
 * starts.
 */
#include "report/widgets/ViewerPrintJob.h"

#include "report/document/Document.h"
#include "report/generation/Generator.h"
#include "report/devices/PageArchiveWriter.h"
#include "report/devices/FileWriteError.h"
#include "report/devices/PdfPageWriter.h"
#include "report/widgets/PrintFailureText.h"
#include "report/widgets/PrinterDevice.h"
#include "report/widgets/PrinterPageWriter.h"
#include "report/model/ReportError.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <limits>
#include <memory>

namespace report {

namespace {

// validate() answers with an empty text when the choice is in order; otherwise its answer is set
// into the refusal message.
void refuseInvalid(const PrintDialogResult& choice, const PrintDialogTexts& texts)
{
    const QString problem = choice.validate(texts);
    if (!problem.isEmpty())
        throw ReportError(texts.requestRefused.arg(problem));
}

// Runs a file's writing, its failure told in the texts.
template <typename Write>
void writingFile(const PrintDialogTexts& texts, Write write)
{
    try {
        write();
    } catch (const FileWriteError& error) {
        // Only FileWriteError is translated; other errors, such as those from generation, pass
        // through as they are. Callers create the writer inside the function they hand over, so a
        // failure to open the file is told the same way as one while writing.
        throw ReportError(fileWriteFailureText(error, texts));
    }
}

// The pages of a range, passed on as they come.
class PageRangeSink : public PageSink {
public:
    // Keeps a reference to the target, which must outlive this sink.
    PageRangeSink(PageSink& target, const PageSpan& span) : target_(target), span_(span) {}
    void addPage(Page page) override
    {
        // Goes by the page's own number, so pages before the range are still generated but dropped
        // here.
        if (page.number >= span_.first && page.number <= span_.last)
            target_.addPage(std::move(page));
    }

private:
    PageSink& target_;
    PageSpan span_;
};

// The range before the page count is known; pages() cuts it once generation is over.
PageSpan openSpan(const PrintDialogResult& choice, int currentPage)
{
    switch (choice.range) {
    case PrintRange::All:
        // With no upper limit, generation runs until the generator has no more pages.
        return PageSpan{1, std::numeric_limits<int>::max()};
    case PrintRange::CurrentPage:
        return PageSpan{currentPage, currentPage};
    case PrintRange::FromTo:
        break;
    }
    return PageSpan{choice.fromPage, choice.toPage};
}

// The writer must itself be a PageSink here, since the filter hands pages on with addPage();
// writePages() calls write() instead.
template <typename Writer>
void generateIntoWriter(Generator& generator, Writer& writer, const PrintDialogResult& choice, int currentPage,
                        const PrintDialogTexts& texts)
{
    const PageSpan wanted = openSpan(choice, currentPage);
    PageRangeSink range(writer, wanted);
    generator.setPageSink(&range);
    // Stops at the end of the range or of the report, whichever comes first: for pages 3 to 5 the
    // loop ends once five pages are made, and in a report of four pages it ends after the fourth.
    while (generator.pageCount() < wanted.last && generator.generateNextPage()) {
    }
    generator.setPageSink(nullptr);
    // Throws, as for a generated document, when no asked page exists.
    choice.pages(currentPage, generator.pageCount(), texts);
    // Not reached when pages() throws, so a job without any asked page is never finished.
    writer.finish();
}

// The range's pages straight from the viewer's document, without a copy of them.
template <typename Writer>
void writePages(const Document& document, const PageSpan& span, Writer& writer)
{
    // Spans count from 1 and document.page() from 0: pages 2 to 3 are read at 1 and 2.
    for (int page = span.first; page <= span.last; ++page)
        writer.write(document.page(page - 1));
    writer.finish();
}

// The chosen printer, or the default one. Throws when none is installed or the chosen one is not.
std::unique_ptr<QPrinter> openPrinter(const PrintDialogResult& choice, const PrintDialogTexts& texts)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw ReportError(texts.noPrinterToPrintOn);
    const QPrinterInfo info =
        choice.printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(choice.printerName);
    // Covers a name that is not installed as well as a system without a default printer.
    if (info.isNull()) {
        // Both values go into one arg() call, so a percent sign in a printer name is not taken for
        // a placeholder.
        throw ReportError(texts.printerNotInstalled.arg(
            choice.printerName, QPrinterInfo::availablePrinterNames().join(QStringLiteral(", "))));
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

void printOnPrinter(const Document& document, const PrintDialogResult& choice, const PageSpan& span,
                    const PrintDialogTexts& texts)
{
    const std::unique_ptr<QPrinter> printer = openPrinter(choice, texts);
    // Collation keeps its default, the same default generateIntoPrinter() plans its copies with.
    PrintOptions options;
    options.fromPage = span.first;
    options.toPage = span.last;
    options.copies = choice.copies;
    PrinterDevice::print(document, *printer, options, texts);
}

} // namespace

void ViewerPrintJob::run(const Document& document, const PrintDialogResult& choice, int currentPage,
                         const OutputIdentity& identity, const PrintDialogTexts& texts)
{
    refuseInvalid(choice, texts);
    // The page count is known here, so the range is cut to real pages, or refused, before a
    // printer or file is opened.
    const PageSpan span = choice.pages(currentPage, document.pageCount(), texts);

    switch (choice.destination) {
    case PrintDestination::Printer:
        printOnPrinter(document, choice, span, texts);
        return;
    case PrintDestination::PdfFile:
        writingFile(texts, [&] {
            PdfPageWriter writer(choice.filePath, document.title(), identity, document.author());
            writePages(document, span, writer);
        });
        return;
    case PrintDestination::ArchiveFile:
        writingFile(texts, [&] {
            // The archive is told its number of pages up front; generateInto() cannot do that, as
            // the count is not known until generation ends.
            PageArchiveWriter writer(choice.filePath, document.title(), identity, span.count());
            writePages(document, span, writer);
        });
        return;
    case PrintDestination::SpreadsheetFile:
        // Pages make no spreadsheet; only the program that made the report can write one.
        throw ReportError(texts.requestRefused.arg(texts.noSpreadsheet));
    }
}

bool ViewerPrintJob::generateInto(Generator& generator, const PrintDialogResult& choice, int currentPage,
                                  const OutputIdentity& identity, const PrintDialogTexts& texts)
{
    refuseInvalid(choice, texts);
    // Refused before start(), so no report is generated for a choice that cannot be carried out.
    if (choice.destination == PrintDestination::SpreadsheetFile)
        throw ReportError(texts.requestRefused.arg(texts.noSpreadsheet));
    if (choice.destination == PrintDestination::Printer) {
        // Taken before start() because generateIntoPrinter() may still decline, and must then
        // leave the generator unstarted.
        const std::unique_ptr<QPrinter> printer = openPrinter(choice, texts);
        return generateIntoPrinter(generator, *printer, choice, currentPage, texts);
    }
    generator.start();
    const QString title = generator.document()->title();
    switch (choice.destination) {
    // Both destinations were dealt with above.
    case PrintDestination::Printer:
    case PrintDestination::SpreadsheetFile:
        return false;
    case PrintDestination::PdfFile:
        writingFile(texts, [&] {
            PdfPageWriter writer(choice.filePath, title, identity, generator.document()->author());
            generateIntoWriter(generator, writer, choice, currentPage, texts);
        });
        return true;
    case PrintDestination::ArchiveFile:
        writingFile(texts, [&] {
            PageArchiveWriter writer(choice.filePath, title, identity);
            generateIntoWriter(generator, writer, choice, currentPage, texts);
        });
        return true;
    }
    return false;
}

bool ViewerPrintJob::generateIntoPrinter(Generator& generator, QPrinter& printer, const PrintDialogResult& choice,
                                         int currentPage, const PrintDialogTexts& texts)
{
    // Checked again because this method can also be called directly, without generateInto().
    refuseInvalid(choice, texts);
    const PrintOptions defaults;
    const PrinterDevice::CopyPlan plan = PrinterDevice::planCopies(printer, choice.copies, defaults.collate);
    // Several sets would need the pages again from the first, but each page is passed on once and
    // not kept. The caller gets false and has to print from a whole document.
    if (plan.sets > 1)
        return false;
    generator.start();
    PrinterPageWriter writer(printer, generator.document()->title(), plan.inARow, texts);
    generateIntoWriter(generator, writer, choice, currentPage, texts);
    return true;
}

} // namespace report
