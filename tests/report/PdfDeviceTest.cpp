/*
 * Checks PDF files by reading them back with the poppler command-line tools: the text of their
 * pages and their title, author and creator. Both the whole-document and the page-by-page writer
 * are covered. The author is added by appending an update to the finished file, and one test
 * checks the bytes of that update directly. Where the tools are missing, the checks that need
 * document information are left out.
 */
#include "DeviceTestSupport.h"

#include "report/devices/PdfDevice.h"
#include "report/devices/PdfInfoUpdate.h"
#include "report/devices/PdfPageWriter.h"
#include "report/model/ReportError.h"

#include <QFile>

#include <gtest/gtest.h>

namespace report::test {
namespace {

class PdfDeviceTest : public ThreePagePdfTest {};

TEST_F(PdfDeviceTest, PdfHoldsEveryPageWithItsTextsAndTheDocumentNameAsTitle)
{
    const QString path = dir.filePath(QStringLiteral("Report.pdf"));
    PdfDevice::write(*document, path);
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(footerNumbers(pages), (QStringList{"1", "2", "3"}));
    for (int row = 1; row <= 60; ++row) {
        // Pages hold 24 rows and are counted from 0: row 24 gives 23 / 24 = 0, row 25 gives 1, and
        // row 60 gives 59 / 24 = 2.
        const int page = (row - 1) / 24;
        // The character after the number is part of the search, because "row 1" alone would also
        // be found in "row 10".
        EXPECT_TRUE(pages[page].contains(QStringLiteral("row %1\n").arg(row))
                    || pages[page].contains(QStringLiteral("row %1 ").arg(row)))
            << "row " << row << " on page " << page + 1;
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Header")));
    const QString title = pdfInfo(path, QStringLiteral("Title"));
    // An empty title is taken to mean that pdfinfo is not installed, so these checks are passed
    // over.
    if (!title.isEmpty()) {
        EXPECT_EQ(title, QStringLiteral("Monitoramento Teste"));
        EXPECT_EQ(pdfInfo(path, QStringLiteral("Creator")), QStringLiteral("Report engine"));
    }
}

TEST_F(PdfDeviceTest, ProgramNamesItselfAsTheCreator)
{
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
    const OutputIdentity identity{QStringLiteral("Test program"), QByteArrayLiteral("TSTPAGES")};
    PdfDevice::write(*document, whole, identity);
    PdfPageWriter writer(streamed, document->title(), identity);
    // Feeds the writer by hand, page by page, without a generator.
    for (const Page& page : document->pages())
        writer.write(page);
    writer.finish();
    if (pdfInfo(whole, QStringLiteral("Title")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_EQ(pdfInfo(whole, QStringLiteral("Creator")), QStringLiteral("Test program"));
    EXPECT_EQ(pdfInfo(streamed, QStringLiteral("Creator")), QStringLiteral("Test program"));
}

// Qt's writer has no author; it is added as an update of the finished file, which readers take.
TEST_F(PdfDeviceTest, TitleAuthorAndCreatorAreTheDocumentInformation)
{
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
    const OutputIdentity identity{QStringLiteral("R01 9.9"), QByteArrayLiteral("TSTPAGES")};
    // The dashes and accented letters lie outside ASCII, and brackets and backslashes have a
    // meaning inside PDF strings, so these values come back intact only if they are encoded and
    // escaped properly.
    document->setTitle(QStringLiteral("Monitoramento – Linha (1) – 30/05/2025"));
    document->setAuthor(QStringLiteral("JOÃO \\ (OPERADOR)"));
    PdfDevice::write(*document, whole, identity);
    // The page writer never sees the document, so title and author must be given to it directly.
    PdfPageWriter writer(streamed, document->title(), identity, document->author());
    for (const Page& page : document->pages())
        writer.write(page);
    writer.finish();
    if (pdfInfo(whole, QStringLiteral("Title")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    for (const QString& path : {whole, streamed}) {
        EXPECT_EQ(pdfInfo(path, QStringLiteral("Title")), document->title());
        EXPECT_EQ(pdfInfo(path, QStringLiteral("Author")), document->author());
        EXPECT_EQ(pdfInfo(path, QStringLiteral("Creator")), QStringLiteral("R01 9.9"));
        // The page count and page texts must still be readable after the update has been appended.
        EXPECT_EQ(pdfInfo(path, QStringLiteral("Pages")), QStringLiteral("3"));
        EXPECT_EQ(pdfPages(path).size(), 3);
    }
}

TEST(PdfInfoUpdateTest, TailWithoutATrailerGivesNoUpdate)
{
    // The update needs a trailer with both its size and its root, and the file must end at the end
    // marker. The third tail lacks the size; the fourth has text after the marker.
    for (const char* tail : {"", "%PDF-1.4\n", "trailer\n<<\n/Root 3 0 R\n>>\nstartxref\n99\n%%EOF\n",
                             "trailer\n<<\n/Size 9\n/Root 3 0 R\n>>\nstartxref\n99\n%%EOF\ngarbage"}) {
        EXPECT_TRUE(pdfInfoUpdate(QByteArray(tail), 1000, {}).isEmpty()) << tail;
    }
    // Size 9 means objects 0 to 8 are taken, so the new information object is number 9 and the
    // size becomes 10. It replaces the old reference to object 1, and the previous table at 99 is
    // linked. The file is 1000 bytes long and the update starts with a line break, so the object
    // begins at 1001.
    const QByteArray update =
        pdfInfoUpdate("trailer\n<<\n/Size 9\n/Info 1 0 R\n/Root 3 0 R\n>>\nstartxref\n99\n%%EOF\n", 1000,
                      {QStringLiteral("t"), QStringLiteral("a"), QStringLiteral("c")});
    EXPECT_TRUE(update.contains("\n9 0 obj\n")) << update.constData();
    EXPECT_TRUE(update.contains("/Size 10\n/Root 3 0 R\n/Info 9 0 R\n/Prev 99\n")) << update.constData();
    EXPECT_TRUE(update.contains("xref\n9 1\n0000001001 00000 n \n")) << update.constData();
}

TEST_F(PdfDeviceTest, UnwritableFileGivesAnErrorAndLeavesNoFile)
{
    // The parent folder does not exist, so the file cannot be created.
    const QString path = dir.filePath(QStringLiteral("missing/Report.pdf"));
    EXPECT_THROW(PdfDevice::write(*document, path), ReportError);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace report::test
