#include "report/devices/PdfPageWriter.h"

#include "report/devices/FileWriteError.h"

namespace report {

PdfPageWriter::PdfPageWriter(const QString& fileName, const QString& title, const OutputIdentity& identity)
    : file_(fileName)
{
    if (!file_.open())
        fail(file_.errorString());
    writer_ = std::make_unique<QPdfWriter>(&file_.device());
    writer_->setTitle(title);
    writer_->setCreator(identity.pdfCreator);
    painter_ = std::make_unique<PagedDevicePainter>(*writer_, writer_->resolution());
}

PdfPageWriter::~PdfPageWriter()
{
    // Unfinished: the closing output goes into the temporary file, which is thrown away.
    if (painter_ && painter_->isActive())
        painter_->end();
}

void PdfPageWriter::write(const Page& page)
{
    // A PDF writer always gives a new sheet.
    if (painter_->paint(page) == PagedDevicePainter::Result::NotStarted)
        fail(QStringLiteral("the PDF could not be started"));
    if (file_.device().error() != QFileDevice::NoError)
        fail(file_.errorString());
}

void PdfPageWriter::finish()
{
    if (pageCount() == 0) {
        file_.cancel();
        throw FileWriteError(OutputFileKind::Pdf, file_.fileName(), FileWriteCause::NoPages, {},
                             QStringLiteral("Cannot write %1: the report has no pages").arg(file_.fileName()));
    }
    painter_->end();
    if (!file_.commit())
        fail(file_.errorString());
}

void PdfPageWriter::fail(const QString& reason)
{
    file_.cancel();
    throw FileWriteError(OutputFileKind::Pdf, file_.fileName(), file_.failureCause(reason), reason,
                         QStringLiteral("Cannot write the PDF file %1: %2").arg(file_.fileName(), reason));
}

}  // namespace report
