#include "DeviceTestSupport.h"

#include "report/generation/Generator.h"
#include "report/devices/PageArchive.h"
#include "report/devices/PageArchiveWriter.h"
#include "report/devices/PdfDevice.h"
#include "report/devices/PdfPageWriter.h"
#include "report/model/ReportError.h"
#include "report/widgets/ReportPrinter.h"
#include "report/widgets/ViewerPrintJob.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report::test {
namespace {

// A few hundred rows: 13 pages, written whole and as they are generated.
class PageStreamingTest : public ::testing::Test {
protected:
    static constexpr int kRows = 300;

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    std::shared_ptr<Document> wholeDocument()
    {
        Generator generator(devices.report);
        generator.generateAll();
        return generator.document();
    }

    DeviceTestReport devices{kRows};
    QTemporaryDir dir;
};

TEST_F(PageStreamingTest, GeneratorHandsEveryPageToTheSinkAndKeepsNone)
{
    Document received;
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
    EXPECT_EQ(generator.document()->pageCount(), 0);
    EXPECT_TRUE(generator.document()->isComplete());
    ASSERT_EQ(received.pageCount(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(received.page(i), whole->page(i)) << "page " << i + 1;
    EXPECT_EQ(progress.size(), 13U);
    EXPECT_EQ(progress.back(), 13);
}

TEST_F(PageStreamingTest, StreamedPdfReadsAsTheWholeDocumentsPdf)
{
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    PdfDevice::write(*wholeDocument(), path("whole.pdf"));
    Generator generator(devices.report);
    PdfPageWriter pdf(path("streamed.pdf"), devices.report.settings().documentName);
    generator.setPageSink(&pdf);
    generator.generateAll();
    pdf.finish();

    const QStringList whole = pdfPages(path("whole.pdf"));
    ASSERT_EQ(whole.size(), 13);
    EXPECT_EQ(pdfPages(path("streamed.pdf")), whole);
    EXPECT_EQ(pdfTitle(path("streamed.pdf")), pdfTitle(path("whole.pdf")));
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
    EXPECT_EQ(file.readAll(), PageArchive::toBytes(*whole));
    EXPECT_EQ(PageArchive::read(path("streamed.raf")), *whole);
}

TEST_F(PageStreamingTest, PrintChoiceForAFileGeneratesOnlyUpToItsLastPage)
{
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList whole = [this] {
        PdfDevice::write(*wholeDocument(), path("whole.pdf"));
        return pdfPages(path("whole.pdf"));
    }();
    PrintDialogResult choice;
    choice.destination = PrintDestination::PdfFile;
    choice.range = PrintRange::FromTo;
    choice.fromPage = 3;
    choice.toPage = 5;
    choice.filePath = path("range.pdf");
    Generator generator(devices.report);
    ASSERT_TRUE(ViewerPrintJob::generateInto(generator, choice, 1));
    EXPECT_EQ(generator.pageCount(), 5);
    EXPECT_EQ(pdfPages(choice.filePath), whole.mid(2, 3));
}

TEST_F(PageStreamingTest, PrintChoiceBeyondTheLastPageWritesNothing)
{
    QFile earlier(path("range.raf"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    PrintDialogResult choice;
    choice.destination = PrintDestination::ArchiveFile;
    choice.range = PrintRange::FromTo;
    choice.fromPage = 20;
    choice.toPage = 30;
    choice.filePath = path("range.raf");
    Generator generator(devices.report);
    try {
        ViewerPrintJob::generateInto(generator, choice, 1);
        FAIL() << "expected a ReportError";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Pages 20 to 30 were asked for, but the report has 13 page(s)"));
    }
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

TEST_F(PageStreamingTest, ReportPrinterWritesTheDialogsArchiveAsTheWholeDocumentsArchive)
{
    PrintDialogResult choice;
    choice.destination = PrintDestination::ArchiveFile;
    choice.filePath = path("printed.raf");
    devices.report.settings().showPrintDialog = true;
    const bool printed = ReportPrinter::print(devices.report, [&choice](PrintDialog& dialog) {
        dialog.setChoice(choice);
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(printed);
    EXPECT_EQ(PageArchive::read(choice.filePath), *wholeDocument());
}

TEST_F(PageStreamingTest, PrinterChoiceIsLeftToTheWholeDocument)
{
    PrintDialogResult choice;
    Generator generator(devices.report);
    EXPECT_FALSE(ViewerPrintJob::generateInto(generator, choice, 1));
    EXPECT_EQ(generator.pageCount(), 0);
}

}  // namespace
}  // namespace report::test
