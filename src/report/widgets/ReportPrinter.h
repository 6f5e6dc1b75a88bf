#pragma once

#include "report/widgets/PrintDialog.h"

#include <optional>

class QWidget;

namespace report {

class Report;

// Prints a report without a viewer, as a report whose device is the printer does: the print
// dialog first (unless the report's settings turn it off), then the chosen pages go to a PDF
// file or a page archive as they are generated, or the whole report is generated and they go
// to the printer.
class ReportPrinter {
public:
    // Returns what was printed (the file written, for a file), nothing when the user cancelled
    // the dialog. Throws ReportError when generation or the output fails. `runner` shows the
    // dialog (PrintDialog::runModal when empty); the dialog and the failures speak in `texts`.
    static std::optional<PrintDialogResult> print(Report& report, const PrintDialog::Runner& runner,
                                                  const PrintDialogTexts& texts = {}, QWidget* parent = nullptr);
};

}  // namespace report
