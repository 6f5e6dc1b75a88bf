#pragma once

#include "report/widgets/PrintDialogTexts.h"
#include "report/widgets/PrintOptions.h"

class QPrinter;

namespace report {

class Document;

// Prints a document's pages on a QPrinter already set up (by the print dialog or in code):
// a page range and copies, collated or not. Pages print at full paper size in their own
// orientation; the document name becomes the print job's name.
class PrinterDevice {
public:
    // Throws ReportError for a range outside the document or a printer that cannot start; what
    // the printer does wrong is said in `texts`.
    static void print(const Document& document, QPrinter& printer, const PrintOptions& options = {},
                      const PrintDialogTexts& texts = {});

    // How the copies of a job reach the paper: a printer that makes copies itself gets each
    // page once; otherwise whole sets are printed one after another (collated) or each page
    // several times in a row. Sets the printer's copy count and collation to match.
    struct CopyPlan {
        int sets = 1;
        int inARow = 1;
    };
    static CopyPlan planCopies(QPrinter& printer, int copies, bool collate);
};

} // namespace report
