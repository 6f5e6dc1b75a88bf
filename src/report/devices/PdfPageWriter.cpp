#include "report/devices/PdfPageWriter.h"

#include "report/devices/PageLayoutFor.h"
#include "report/document/PageReplay.h"
#include "report/model/ReportError.h"

namespace report {

namespace {

constexpr double kMmPerInch = 25.4;

}  // namespace

PdfPageWriter::PdfPageWriter(const QString& fileName, const QString& title, const OutputIdentity& identity)
    : file_(fileName)
{
    if (!file_.open())
        fail(file_.errorString());
    writer_ = std::make_unique<QPdfWriter>(&file_.device());
    writer_->setTitle(title);
    writer_->setCreator(identity.pdfCreator);
}

PdfPageWriter::~PdfPageWriter()
{
    // Unfinished: the closing output goes into the temporary file, which is thrown away.
    if (painter_.isActive())
        painter_.end();
}

void PdfPageWriter::write(const Page& page)
{
    if (pageCount_ == 0) {
        writer_->setPageLayout(pageLayoutFor(page.size));
        if (!painter_.begin(writer_.get()))
            fail(QStringLiteral("the PDF could not be started"));
        pixelsPerMm_ = writer_->resolution() / kMmPerInch;
    } else {
        if (page.size != lastSize_)
            writer_->setPageLayout(pageLayoutFor(page.size));
        writer_->newPage();
    }
    lastSize_ = page.size;
    ++pageCount_;
    replayPage(painter_, page, QPointF(0, 0), pixelsPerMm_);
    if (file_.device().error() != QFileDevice::NoError)
        fail(file_.errorString());
}

void PdfPageWriter::finish()
{
    if (pageCount_ == 0) {
        file_.cancel();
        throw ReportError(QStringLiteral("Cannot write %1: the report has no pages").arg(file_.fileName()));
    }
    painter_.end();
    if (!file_.commit())
        fail(file_.errorString());
}

void PdfPageWriter::fail(const QString& reason)
{
    file_.cancel();
    throw ReportError(QStringLiteral("Cannot write the PDF file %1: %2").arg(file_.fileName(), reason));
}

}  // namespace report
