/*
 * Prints a three-page document through PrinterDevice and compares the footer numbers read back
 * from the result with the page order expected. The QPrinter writes PDF, so no real printer takes
 * part. The parameterised test covers ranges and copies, the separate one the options that must be
 * refused.
 */
#include "DeviceTestSupport.h"

#include "report/model/ReportError.h"
#include "report/widgets/PrinterDevice.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace report::test {
namespace {

struct PrintCase {
    const char* name;
    // In order: first page, last page, copies, collated. A last page of 0 means up to the end, so
    // {3, 0, 1, true} prints page 3 of three; {} prints everything once.
    PrintOptions options;
    QStringList pages;
};

class PrinterDeviceTest : public ThreePagePdfTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrinterDeviceTest, PrintsTheRangeAndCopiesAsAsked)
{
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrinterDevice::print(*document, printer, GetParam().options);
    EXPECT_EQ(footerNumbers(pdfPages(path)), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(Ranges, PrinterDeviceTest,
                         ::testing::Values(PrintCase{"all", {}, {"1", "2", "3"}},
                                           PrintCase{"range", {2, 3, 1, true}, {"2", "3"}},
                                           PrintCase{"collated_copies", {2, 3, 2, true}, {"2", "3", "2", "3"}},
                                           PrintCase{"uncollated_copies", {2, 3, 2, false}, {"2", "2", "3", "3"}},
                                           PrintCase{"last_page", {3, 0, 1, true}, {"3"}}),
                         [](const ::testing::TestParamInfo<PrintCase>& testCase) {
                             // GoogleTest makes this part of the test's name, which may hold only
                             // letters, digits and underscores.
                             return std::string(testCase.param.name);
                         });

TEST(PrinterDeviceErrors, RangeOutsideTheDocumentIsRefused)
{
    const auto document = threePageDocument();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Page 4 is past the end, 3 to 2 runs backwards, and the last asks for 0 copies of a valid
    // range.
    for (const PrintOptions& options :
         {PrintOptions{4, 4, 1, true}, PrintOptions{3, 2, 1, true}, PrintOptions{1, 3, 0, true}}) {
        EXPECT_THROW(PrinterDevice::print(*document, printer, options), ReportError);
    }
}

} // namespace
} // namespace report::test
