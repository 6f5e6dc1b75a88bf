#pragma once

#include "report/model/OutputIdentity.h"
#include "report/widgets/PrintDialogResult.h"

namespace report {

class Document;
class Generator;

// Carries out a print dialog's choice on generated pages: the printer device for a printer,
// the PDF device or the page archive for a file, each with only the pages of the chosen range.
// Files carry the identity of the report's settings (creator, archive mark).
class ViewerPrintJob {
public:
    // `currentPage` is the page the viewer shows, for the current-page range. Throws
    // ReportError when the choice is invalid, no asked page exists, no printer is installed or
    // the output cannot be written.
    static void run(const Document& document, const PrintDialogResult& choice, int currentPage,
                    const OutputIdentity& identity = {});
    // Generates the report straight into the chosen PDF or archive file, a page at a time,
    // keeping no pages and stopping after the last page of the range. Returns false, having
    // generated nothing, for a printer: printing needs the document, for the range and copies.
    static bool generateInto(Generator& generator, const PrintDialogResult& choice, int currentPage,
                             const OutputIdentity& identity = {});
};

}  // namespace report
