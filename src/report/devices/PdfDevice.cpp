#include "report/devices/PdfDevice.h"

#include "report/document/Document.h"
#include "report/devices/PdfPageWriter.h"
#include "report/model/ReportError.h"

namespace report {

void PdfDevice::write(const Document& document, const QString& fileName, const OutputIdentity& identity)
{
    if (document.pageCount() == 0)
        throw ReportError(QStringLiteral("Cannot write %1: the report has no pages").arg(fileName));
    PdfPageWriter writer(fileName, document.title(), identity);
    for (const Page& page : document.pages())
        writer.write(page);
    writer.finish();
}

}  // namespace report
