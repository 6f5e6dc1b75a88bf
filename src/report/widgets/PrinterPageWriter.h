#pragma once

#include "report/devices/PagedDevicePainter.h"
#include "report/document/PageSink.h"
#include "report/widgets/PrintDialogTexts.h"

#include <QString>

class QPrinter;

namespace report {

// Prints pages on a QPrinter already set up as they come, keeping none of them: each page in
// its own size and orientation, `copiesInARow` times in a row (uncollated copies the printer
// does not make itself; 1 otherwise). The title becomes the print job's name. A writer that
// goes without finish() (an error on the way) aborts the job where the print system allows.
class PrinterPageWriter : public PageSink {
public:
    // What goes wrong is said in `texts`.
    PrinterPageWriter(QPrinter& printer, const QString& title, int copiesInARow = 1,
                      const PrintDialogTexts& texts = {});
    ~PrinterPageWriter() override;

    void addPage(Page page) override { write(page); }
    // Throws ReportError when the printer cannot start or refuses a new page.
    void write(const Page& page);
    // Throws ReportError when no page came or the printer could not finish the job.
    void finish();
    int pageCount() const { return painter_.sheetCount(); }

private:
    QPrinter& printer_;
    int copiesInARow_;
    PagedDevicePainter painter_;
    PrintDialogTexts texts_;
    int lastPageNumber_ = 0;
};

} // namespace report
