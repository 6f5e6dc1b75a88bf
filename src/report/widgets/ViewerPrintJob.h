#pragma once

#include "report/model/OutputIdentity.h"
#include "report/widgets/PrintDialogResult.h"
#include "report/widgets/PrintDialogTexts.h"

class QPrinter;

namespace report {

class Document;
class Generator;

// Carries out a print dialog's choice on generated pages: the printer device for a printer,
// the PDF device or the page archive for a file, each with only the pages of the chosen range.
// Files carry the identity of the report's settings (creator, archive mark). What goes wrong
// with the choice, the printer or the file is said in `texts`, the print dialog's language.
class ViewerPrintJob {
public:
    // `currentPage` is the page the viewer shows, for the current-page range. Throws
    // ReportError when the choice is invalid, no asked page exists, no printer is installed or
    // the output cannot be written.
    static void run(const Document& document, const PrintDialogResult& choice, int currentPage,
                    const OutputIdentity& identity = {}, const PrintDialogTexts& texts = {});
    // Generates the report straight into the chosen PDF or archive file or printer, a page at
    // a time, keeping no pages and stopping after the last page of the range. Returns false,
    // having generated nothing, when the copies must be printed as whole sets one after another
    // by us (a printer that does not make copies itself): that needs the whole document.
    static bool generateInto(Generator& generator, const PrintDialogResult& choice, int currentPage,
                             const OutputIdentity& identity = {}, const PrintDialogTexts& texts = {});
    // The same on a printer already set up (the choice's printer name is not read).
    static bool generateIntoPrinter(Generator& generator, QPrinter& printer, const PrintDialogResult& choice,
                                    int currentPage, const PrintDialogTexts& texts = {});
};

} // namespace report
