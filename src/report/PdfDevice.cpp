/*
 * Writes a document to a PDF file, passing its pages in order to one PdfPageWriter; a document
 * without pages is refused before that writer exists.
 */
#include "report/PdfDevice.h"

#include "report/Document.h"
#include "report/PdfPageWriter.h"
#include "report/ReportError.h"

namespace report {

void PdfDevice::write(const Document& document, const QString& fileName)
{
    if (document.pageCount() == 0)
        throw ReportError(QStringLiteral("Cannot write %1: the report has no pages").arg(fileName));
    PdfPageWriter writer(fileName, document.title());
    for (const Page& page : document.pages())
        writer.write(page);
    writer.finish();
}

}  // namespace report
