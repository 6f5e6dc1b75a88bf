/*
 * Writes a PDF page by page through a chain: the painter draws on the QPdfWriter, which writes
 * into a PdfTail, which passes the bytes to the output file. finish() closes the PDF, appends the
 * author if there is one and commits the file. Failures along the way cancel the file and throw
 * FileWriteError.
 */
#include "report/devices/PdfPageWriter.h"

#include "report/devices/FileWriteError.h"

namespace report {

PdfPageWriter::PdfPageWriter(const QString& fileName, const QString& title, const OutputIdentity& identity,
                             const QString& author)
    : file_(fileName)
    , info_{title, author, identity.pdfCreator}
{
    if (!file_.open())
        fail(file_.errorString());
    tail_ = std::make_unique<PdfTail>(file_.device());
    writer_ = std::make_unique<QPdfWriter>(tail_.get());
    writer_->setTitle(title);
    writer_->setCreator(identity.pdfCreator);
    // Made last, because it takes the writer's resolution as it stands now.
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
    // Painting does not report a failed write, so the file's own error state is looked at after
    // each page.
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
    // Ending the painter makes the writer put out the trailer, which has to be in the tail before
    // the update is built.
    painter_->end();
    if (!info_.author.isEmpty()) {
        const QByteArray update = pdfInfoUpdate(tail_->tail(), tail_->size(), info_);
        if (update.isEmpty())
            fail(QStringLiteral("the PDF's trailer could not be read to add its author"));
        // Goes straight to the file, past tail_, at the offset the update was computed for.
        if (file_.device().write(update) != update.size())
            fail(file_.errorString());
    }
    if (!file_.commit())
        fail(file_.errorString());
}

void PdfPageWriter::fail(const QString& reason)
{
    file_.cancel();
    throw FileWriteError(OutputFileKind::Pdf, file_.fileName(), file_.failureCause(reason), reason,
                         QStringLiteral("Cannot write the PDF file %1: %2").arg(file_.fileName(), reason));
}

} // namespace report
