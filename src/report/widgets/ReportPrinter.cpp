/*
 * Takes a print request from the settings or the dialog and serves it in one of three ways:
 * through the caller's spreadsheet writer, page by page during generation, or from the fully
 * generated document.
 */
#include "report/widgets/ReportPrinter.h"

#include "report/generation/Generator.h"
#include "report/model/Report.h"
#include "report/devices/FileWriteError.h"
#include "report/widgets/PrintFailureText.h"
#include "report/widgets/ViewerPrintJob.h"

namespace report {

std::optional<PrintDialogResult> ReportPrinter::print(Report& report, const PrintDialog::Runner& runner,
                                                      const PrintDialogTexts& texts, QWidget* parent,
                                                      const SpreadsheetWriter& writeSpreadsheet)
{
    const ReportSettings& settings = report.settings();
    PrintDialogResult request = PrintDialogResult::defaultsFor(settings);
    if (settings.showPrintDialog) {
        // No page is shown and the count is not known before generation: every page prints.
        PrintDialog dialog(settings, 0, 0, texts, parent);
        // Offered only with a writer at hand, since nothing else here produces a spreadsheet.
        if (writeSpreadsheet)
            dialog.offerSpreadsheet();
        const bool accepted = runner ? runner(dialog) : PrintDialog::runModal(dialog);
        if (!accepted)
            return std::nullopt;
        request = dialog.choice();
    }
    // Returns before a Generator exists, so no pages are laid out for a spreadsheet.
    if (request.destination == PrintDestination::SpreadsheetFile && writeSpreadsheet) {
        try {
            writeSpreadsheet(request.filePath);
        } catch (const FileWriteError& error) {
            // Callers need to handle only ReportError for a failed write; other exceptions from
            // the writer pass through unchanged.
            throw ReportError(fileWriteFailureText(error, texts));
        }
        return request;
    }
    Generator generator(report);
    // True means the request has been served; otherwise the whole document is generated first. The
    // 1 stands in for the current page, as there is no viewer.
    if (ViewerPrintJob::generateInto(generator, request, 1, settings.identity, texts))
        return request;
    generator.generateAll();
    ViewerPrintJob::run(*generator.document(), request, 1, settings.identity, texts);
    return request;
}

} // namespace report
