#pragma once

#include "report/devices/OutputFile.h"
#include "report/devices/PagedDevicePainter.h"
#include "report/devices/PdfInfoUpdate.h"
#include "report/document/PageSink.h"
#include "report/model/OutputIdentity.h"

#include <QPdfWriter>

#include <memory>

namespace report {

// Writes a PDF file as the pages come, keeping none of them: fonts embedded as subsets, the
// title as the PDF title, the identity's creator as its creator and the author, when there is
// one, as its author, each page in its own size and orientation. The file appears only when finish() succeeds; until then, and on any
// failure, an earlier file of that name stays as it was.
class PdfPageWriter : public PageSink {
public:
    // Throws FileWriteError when the file cannot be created.
    PdfPageWriter(const QString& fileName, const QString& title, const OutputIdentity& identity = {},
                  const QString& author = {});
    ~PdfPageWriter() override;

    void addPage(Page page) override { write(page); }
    void write(const Page& page);
    // Throws FileWriteError when no page came or any part of the file could not be written.
    void finish();
    int pageCount() const { return painter_->sheetCount(); }

private:
    [[noreturn]] void fail(const QString& reason);

    OutputFile file_;
    PdfDocumentInfo info_;
    // Declared after the file: the painter ends and the writer goes before the file closes.
    std::unique_ptr<PdfTail> tail_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<PagedDevicePainter> painter_;
};

} // namespace report
