/*
 * Writes a complete document as PDF by passing its pages in order to a PdfPageWriter and finishing
 * that.
 */
#include "report/devices/PdfDevice.h"

#include "report/document/Document.h"
#include "report/devices/PdfPageWriter.h"
#include "report/devices/FileWriteError.h"

namespace report {

void PdfDevice::write(const Document& document, const QString& fileName, const OutputIdentity& identity)
{
    // Checked before the writer is made, so a document without pages fails before an output file
    // is opened.
    if (document.pageCount() == 0)
        throw FileWriteError(OutputFileKind::Pdf, fileName, FileWriteCause::NoPages, {},
                             QStringLiteral("Cannot write %1: the report has no pages").arg(fileName));
    PdfPageWriter writer(fileName, document.title(), identity, document.author());
    for (const Page& page : document.pages())
        writer.write(page);
    writer.finish();
}

} // namespace report
