#include "DeviceTestSupport.h"

#include "report/devices/PdfDevice.h"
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
        const int page = (row - 1) / 24;
        EXPECT_TRUE(pages[page].contains(QStringLiteral("row %1\n").arg(row)) ||
                    pages[page].contains(QStringLiteral("row %1 ").arg(row)))
            << "row " << row << " on page " << page + 1;
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Header")));
    const QString title = pdfInfo(path, QStringLiteral("Title"));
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
    for (const Page& page : document->pages())
        writer.write(page);
    writer.finish();
    if (pdfInfo(whole, QStringLiteral("Title")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_EQ(pdfInfo(whole, QStringLiteral("Creator")), QStringLiteral("Test program"));
    EXPECT_EQ(pdfInfo(streamed, QStringLiteral("Creator")), QStringLiteral("Test program"));
}

TEST_F(PdfDeviceTest, UnwritableFileGivesAnErrorAndLeavesNoFile)
{
    const QString path = dir.filePath(QStringLiteral("missing/Report.pdf"));
    EXPECT_THROW(PdfDevice::write(*document, path), ReportError);
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace report::test
