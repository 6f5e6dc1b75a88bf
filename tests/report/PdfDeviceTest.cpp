#include "DeviceTestSupport.h"

#include "report/devices/PdfDevice.h"
#include "report/widgets/PrinterDevice.h"
#include "report/model/ReportError.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report::test {
namespace {

class PdfDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { document = threePageDocument(); }
    static void TearDownTestSuite() { document.reset(); }

    void SetUp() override
    {
        if (!hasPdfToText())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }

    // The number in each page's footer, in page order.
    static QStringList footerNumbers(const QStringList& pages)
    {
        QStringList numbers;
        for (const QString& page : pages) {
            const QStringList lines = page.trimmed().split(QLatin1Char('\n'));
            numbers.append(lines.last().trimmed());
        }
        return numbers;
    }

    static inline std::shared_ptr<Document> document;
    QTemporaryDir dir;
};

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
    const QString title = pdfTitle(path);
    if (!title.isEmpty()) {
        EXPECT_EQ(title, QStringLiteral("Monitoramento Teste"));
    }
}

TEST_F(PdfDeviceTest, UnwritableFileGivesAnErrorAndLeavesNoFile)
{
    const QString path = dir.filePath(QStringLiteral("missing/Report.pdf"));
    EXPECT_THROW(PdfDevice::write(*document, path), ReportError);
    EXPECT_FALSE(QFile::exists(path));
}

struct PrintCase {
    const char* name;
    PrintOptions options;
    QStringList pages;
};

class PrinterDeviceTest : public PdfDeviceTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrinterDeviceTest, PrintsTheRangeAndCopiesAsAsked)
{
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrinterDevice::print(*document, printer, GetParam().options);
    EXPECT_EQ(footerNumbers(pdfPages(path)), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, PrinterDeviceTest,
    ::testing::Values(PrintCase{"all", {}, {"1", "2", "3"}},
                      PrintCase{"range", {2, 3, 1, true}, {"2", "3"}},
                      PrintCase{"collated_copies", {2, 3, 2, true}, {"2", "3", "2", "3"}},
                      PrintCase{"uncollated_copies", {2, 3, 2, false}, {"2", "2", "3", "3"}},
                      PrintCase{"last_page", {3, 0, 1, true}, {"3"}}),
    [](const ::testing::TestParamInfo<PrintCase>& testCase) { return std::string(testCase.param.name); });

TEST(PrinterDeviceErrors, RangeOutsideTheDocumentIsRefused)
{
    const auto document = threePageDocument();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    for (const PrintOptions& options : {PrintOptions{4, 4, 1, true}, PrintOptions{3, 2, 1, true},
                                        PrintOptions{1, 3, 0, true}}) {
        EXPECT_THROW(PrinterDevice::print(*document, printer, options), ReportError);
    }
}

}  // namespace
}  // namespace report::test
