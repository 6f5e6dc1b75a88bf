/*
 * Prints reports while they are being generated, either through ViewerPrintJob with a Generator
 * the test can inspect or through ReportPrinter with a lambda answering its dialog. What was
 * written is compared with the same report generated whole, and the generator's page count
 * afterwards tells how far generation went. PDF files are compared by the text pdftotext finds in
 * them, so those tests skip where it is not installed. Settings such as showPrintDialog belong to
 * the report and have to be set before the print call.
 */
#include "DeviceTestSupport.h"

#include "report/devices/PageArchive.h"
#include "report/devices/PdfDevice.h"
#include "report/generation/Generator.h"
#include "report/model/ReportError.h"
#include "report/widgets/ReportPrinter.h"
#include "report/widgets/ViewerPrintJob.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report::test {
namespace {

// A print choice of a file generates the report straight into it, a page at a time: 300 rows,
// 13 pages.
class PrintJobStreamingTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Generates the report again from the start, so the expected pages come from a run separate
    // from the streamed one.
    std::shared_ptr<Document> wholeDocument() { return generateAll(devices.report); }

    // The row count fixes the 13 pages that an error text below spells out, and decides which page
    // ranges lie inside the report.
    DeviceTestReport devices{300};
    QTemporaryDir dir;
};

// Pages 3 to 5 of 13: pages 1 and 2 have to be generated to reach page 3, but nothing after page 5
// may be.
TEST_F(PrintJobStreamingTest, PrintChoiceForAFileGeneratesOnlyUpToItsLastPage)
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
    // The list counts from 0, so mid(2, 3) takes the entries 2, 3 and 4, which are pages 3, 4 and
    // 5.
    EXPECT_EQ(pdfPages(choice.filePath), whole.mid(2, 3));
}

TEST_F(PrintJobStreamingTest, PrintChoiceBeyondTheLastPageWritesNothing)
{
    // A file with known content already stands at the target path. If the print opened it for
    // writing before finding the range empty, that content would be lost.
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
        // FAIL returns from the test at once, so the file is checked only after the expected error
        // was caught.
        FAIL() << "expected a ReportError";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Pages 20 to 30 were asked for, but the report has 13 page(s)"));
    }
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

TEST_F(PrintJobStreamingTest, ReportPrinterWritesTheDialogsArchiveAsTheWholeDocumentsArchive)
{
    PrintDialogResult choice;
    choice.destination = PrintDestination::ArchiveFile;
    choice.filePath = path("printed.raf");
    devices.report.settings().showPrintDialog = true;
    // Eight bytes, as many as are read back from the start of the file below.
    devices.report.settings().identity.archiveMark = QByteArrayLiteral("TSTPAGES");
    const std::optional<PrintDialogResult> printed =
        ReportPrinter::print(devices.report, [&choice](PrintDialog& dialog) {
            // The dialog's own result is returned instead of a plain true, so an accept that the
            // dialog turns down counts as no print.
            dialog.setChoice(choice);
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ(printed->filePath, choice.filePath) << "what was written, for the caller to say";
    QFile file(choice.filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(8), QByteArray("TSTPAGES")) << "the mark of the report's settings";
    EXPECT_EQ(PageArchive::read(choice.filePath, devices.report.settings().identity), *wholeDocument());
}

// A runner that returns false makes print() give an empty optional, so both calls only leave their
// titles behind: the default one first, then the given one.
TEST_F(PrintJobStreamingTest, ReportPrinterShowsItsDialogInTheGivenTexts)
{
    devices.report.settings().showPrintDialog = true;
    QStringList titles;
    const auto cancel = [&titles](PrintDialog& dialog) {
        titles.append(dialog.windowTitle());
        return false;
    };
    PrintDialogTexts texts;
    texts.title = QStringLiteral("Given title");
    EXPECT_FALSE(ReportPrinter::print(devices.report, cancel));
    EXPECT_FALSE(ReportPrinter::print(devices.report, cancel, texts));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Print"), QStringLiteral("Given title")}));
}

// The report is generated after the dialog, so no page exists while it is open: only every
// page can be chosen, not a current page 1 or a range 1 to 1.
TEST_F(PrintJobStreamingTest, ReportPrinterOffersEveryPageOnly)
{
    devices.report.settings().showPrintDialog = true;
    QStringList offered;
    ReportPrinter::print(devices.report, [&offered](PrintDialog& dialog) {
        for (const QRadioButton* range : dialog.findChildren<QRadioButton*>()) {
            // The runner does not show the dialog, and isVisible() is false for the children of an
            // unshown window. isVisibleTo() tells instead whether the button would appear along
            // with the dialog.
            if (range->isVisibleTo(&dialog))
                offered.append(range->text());
        }
        return false;
    });
    // The ampersand marks the shortcut key and is part of what text() returns.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("&All")}));
}

// A printer gets the pages of the range as they are made; only copies printed by us as whole
// sets one after another need the whole document (a PDF-format printer makes no copies itself).
TEST_F(PrintJobStreamingTest, PrinterChoiceGeneratesOnlyUpToItsLastPageUnlessItNeedsWholeSets)
{
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    PdfDevice::write(*wholeDocument(), path("whole.pdf"));
    const QStringList whole = pdfPages(path("whole.pdf"));
    // One copy of pages 3 to 5 is streamed and stops at page 5. Two copies, with collation left at
    // its default, make the call return false before any page is generated, so the count stays 0.
    const struct {
        const char* name;
        int copies;
        bool streamed;
        int generated;
        QStringList printed;
    } cases[] = {
        {"one copy", 1, true, 5, whole.mid(2, 3)},
        {"two collated copies", 2, false, 0, {}},
    };
    for (const auto& c : cases) {
        // The case name is also the file name, which keeps the cases from writing over each other.
        const QString printed = path(c.name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        PrintDialogResult choice;
        choice.range = PrintRange::FromTo;
        choice.fromPage = 3;
        choice.toPage = 5;
        choice.copies = c.copies;
        // A new generator for each case, since its page count must start from 0.
        Generator generator(devices.report);
        EXPECT_EQ(ViewerPrintJob::generateIntoPrinter(generator, printer, choice, 1), c.streamed) << c.name;
        EXPECT_EQ(generator.pageCount(), c.generated) << c.name;
        if (c.streamed) {
            EXPECT_EQ(pdfPages(printed), c.printed) << c.name;
        }
    }
}

// The choice keeps its defaults, so no file is named and the print is refused for want of a
// printer.
TEST_F(PrintJobStreamingTest, PrinterChoiceWithoutPrintersFailsBeforeGenerating)
{
    // Where a printer exists the refusal cannot occur, and the print could reach a real device.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    PrintDialogResult choice;
    Generator generator(devices.report);
    try {
        ViewerPrintJob::generateInto(generator, choice, 1);
        // Unlike FAIL, this does not return, so the page count below is still checked.
        ADD_FAILURE() << "printing without a printer was not refused";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("no printer is installed")))
            << error.message().toStdString();
    }
    EXPECT_EQ(generator.pageCount(), 0);
}

} // namespace
} // namespace report::test
