/*
 * Checks that pages handed to a writer as they are generated give the same result as writing the
 * finished document. Each test generates the same report twice, once into a page sink and once
 * whole, and compares the two. The sink must be set before generation starts, and a file writer
 * finished before its file is read.
 */
#include "DeviceTestSupport.h"

#include "report/generation/Generator.h"
#include "report/devices/PageArchive.h"
#include "report/devices/PageArchiveWriter.h"
#include "report/devices/PdfDevice.h"
#include "report/devices/PdfPageWriter.h"
#include "report/model/ReportError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report::test {
namespace {

// A few hundred rows: 13 pages, written whole and as they are generated.
class PageStreamingTest : public ::testing::Test {
protected:
    // At 24 rows a page, 300 rows fill 12.5 pages, hence the 13 expected below. Changing this
    // number means changing those counts.
    static constexpr int kRows = 300;

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Generates the report afresh on each call, without a sink, so the document keeps its pages.
    std::shared_ptr<Document> wholeDocument() { return generateAll(devices.report); }

    DeviceTestReport devices{kRows};
    QTemporaryDir dir;
};

TEST_F(PageStreamingTest, GeneratorHandsEveryPageToTheSinkAndKeepsNone)
{
    Document received;
    // A sink that puts the pages into a document of the test's own, which can then be compared
    // with the whole one.
    struct Collect : PageSink {
        explicit Collect(Document& target) : document(target) {}
        void addPage(Page page) override { document.addPage(std::move(page)); }
        Document& document;
    } collect(received);
    std::vector<int> progress;
    Generator generator(devices.report);
    generator.setProgressCallback([&progress](int pages) { progress.push_back(pages); });
    generator.setPageSink(&collect);
    generator.generateAll();

    const auto whole = wholeDocument();
    ASSERT_EQ(whole->pageCount(), 13);
    EXPECT_EQ(generator.pageCount(), 13);
    // Generation counts its pages and marks its document complete, yet that document stays empty
    // because the sink took the pages.
    EXPECT_EQ(generator.document()->pageCount(), 0);
    EXPECT_TRUE(generator.document()->isComplete());
    ASSERT_EQ(received.pageCount(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(received.page(i), whole->page(i)) << "page " << i + 1;
    // One call per page, the last of them giving the total.
    EXPECT_EQ(progress.size(), 13U);
    EXPECT_EQ(progress.back(), 13);
}

TEST_F(PageStreamingTest, StreamedPdfReadsAsTheWholeDocumentsPdf)
{
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    PdfDevice::write(*wholeDocument(), path("whole.pdf"));
    Generator generator(devices.report);
    // The title is passed in from the settings because the writer is created before any page
    // exists.
    PdfPageWriter pdf(path("streamed.pdf"), devices.report.settings().documentName);
    generator.setPageSink(&pdf);
    generator.generateAll();
    pdf.finish();

    const QStringList whole = pdfPages(path("whole.pdf"));
    // Without this check two unreadable files could compare equal as empty lists.
    ASSERT_EQ(whole.size(), 13);
    // The extracted text is compared rather than the bytes, since a PDF also records details such
    // as its creation time.
    EXPECT_EQ(pdfPages(path("streamed.pdf")), whole);
    EXPECT_EQ(pdfInfo(path("streamed.pdf"), QStringLiteral("Title")),
              pdfInfo(path("whole.pdf"), QStringLiteral("Title")));
}

TEST_F(PageStreamingTest, StreamedArchiveIsByteForByteTheWholeDocumentsArchive)
{
    const auto whole = wholeDocument();
    Generator generator(devices.report);
    PageArchiveWriter archive(path("streamed.raf"), devices.report.settings().documentName);
    generator.setPageSink(&archive);
    generator.generateAll();
    archive.finish();

    QFile file(path("streamed.raf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Holds only after finish(), as the streamed writer learns the page count last.
    EXPECT_EQ(file.readAll(), PageArchive::toBytes(*whole));
    EXPECT_EQ(PageArchive::read(path("streamed.raf")), *whole);
}

} // namespace
} // namespace report::test
