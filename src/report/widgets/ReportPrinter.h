#pragma once

#include "report/widgets/PrintDialog.h"

#include <functional>
#include <optional>

class QWidget;

namespace report {

class Report;

// Prints a report without a viewer, as a report whose device is the printer does: the print
// dialog first (unless the report's settings turn it off), then the chosen pages go to a PDF
// file or a page archive as they are generated, or the whole report is generated and they go
// to the printer.
//
// A program that can write the report's rows as a spreadsheet hands over its writer; the dialog
// then offers a spreadsheet too (where the build can write one), and choosing it calls the
// writer with the file instead of generating pages.
class ReportPrinter {
public:
    // Writes the spreadsheet to the file; throws FileWriteError when it cannot.
    using SpreadsheetWriter = std::function<void(const QString& filePath)>;

    // Returns what was printed (the file written, for a file), nothing when the user cancelled
    // the dialog. Throws ReportError when generation or the output fails. `runner` shows the
    // dialog (PrintDialog::runModal when empty); the dialog and the failures speak in `texts`.
    static std::optional<PrintDialogResult> print(Report& report, const PrintDialog::Runner& runner,
                                                  const PrintDialogTexts& texts = {}, QWidget* parent = nullptr,
                                                  const SpreadsheetWriter& writeSpreadsheet = {});
};

} // namespace report
