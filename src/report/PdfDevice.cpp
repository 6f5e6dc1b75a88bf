#include "report/PdfDevice.h"

#include "report/Document.h"
#include "report/PageLayoutFor.h"
#include "report/PageReplay.h"
#include "report/ReportError.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

namespace {

constexpr double kMmPerInch = 25.4;

}  // namespace

void PdfDevice::write(const Document& document, const QString& fileName)
{
    if (document.pageCount() == 0)
        throw ReportError(QStringLiteral("Cannot write %1: the report has no pages").arg(fileName));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw ReportError(QStringLiteral("Cannot write the PDF file %1: %2").arg(fileName, file.errorString()));
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(document.title());
        writer.setCreator(QStringLiteral("R01 report module"));
        writer.setPageLayout(pageLayoutFor(document.page(0).size));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("Cannot start a PDF in %1").arg(fileName));
        const double pixelsPerMm = writer.resolution() / kMmPerInch;
        for (int i = 0; i < document.pageCount(); ++i) {
            const Page& page = document.page(i);
            if (i > 0) {
                if (page.size != document.page(i - 1).size)
                    writer.setPageLayout(pageLayoutFor(page.size));
                writer.newPage();
            }
            replayPage(painter, page, QPointF(0, 0), pixelsPerMm);
        }
        painter.end();
    }
    if (!file.commit()) {
        throw ReportError(QStringLiteral("Cannot write the PDF file %1: %2").arg(fileName, file.errorString()));
    }
}

}  // namespace report
