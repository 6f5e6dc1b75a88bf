#include "report/widgets/ReportPrinter.h"

#include "report/generation/Generator.h"
#include "report/model/Report.h"
#include "report/widgets/ViewerPrintJob.h"

namespace report {

std::optional<PrintDialogResult> ReportPrinter::print(Report& report, const PrintDialog::Runner& runner,
                                                     const PrintDialogTexts& texts, QWidget* parent)
{
    const ReportSettings& settings = report.settings();
    PrintDialogResult request = PrintDialogResult::defaultsFor(settings);
    if (settings.showPrintDialog) {
        // No page is shown and the count is not known before generation: every page prints.
        PrintDialog dialog(settings, 0, 0, texts, parent);
        const bool accepted = runner ? runner(dialog) : PrintDialog::runModal(dialog);
        if (!accepted)
            return std::nullopt;
        request = dialog.choice();
    }
    Generator generator(report);
    if (ViewerPrintJob::generateInto(generator, request, 1, settings.identity, texts))
        return request;
    generator.generateAll();
    ViewerPrintJob::run(*generator.document(), request, 1, settings.identity, texts);
    return request;
}

}  // namespace report
