/*
 * Prints an already generated report from a ReportViewer whose dialog is answered by code, then
 * reads the written file back. SetUp binds the report and waits for its three pages, so a test
 * starts on page 1 with nothing pending. Each test installs a runner, often through answerWith,
 * before it calls viewer.print(); the bool the runner returns says whether to go on. PDF files are
 * read as text with pdftotext, archives with PageArchive::read.
 */
#include "ScopedHome.h"
#include "ViewerTestSupport.h"

#include "report/devices/PageArchive.h"
#include "report/model/ReportError.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using report::PrintDestination;
using report::PrintDialog;
using report::PrintDialogResult;
using report::PrintRange;
using report::ReportViewer;

namespace {

// The "-" makes pdftotext write to standard output. If it cannot start, takes too long or exits
// with an error, a failure is recorded and the text is empty; without that record, checks that a
// line is absent would pass on the empty text.
QString pdfText(const QString& fileName)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
    // The exit code means something only once the process has finished, so the wait comes first.
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << fileName.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Twelve rows on three pages, shown in a viewer whose print dialog is answered in code.
class PrintThroughDialogTest : public ::testing::Test {
protected:
    // generate() returns while later pages are still to come; finishGeneration waits for them. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        viewer.setReport(&source.report);
        viewer.generate();
        ASSERT_TRUE(viewer_test::finishGeneration(viewer));
    }

    // The runner fills the dialog with `choice` and presses OK.
    void answerWith(const PrintDialogResult& choice)
    {
        // The runner is kept by the viewer and called later, inside print(). It therefore holds
        // `choice` by value: a reference would dangle once the temporary returned by pdf() is
        // gone.
        viewer.setPrintDialogRunner([this, choice](PrintDialog& dialog) {
            ++dialogsShown;
            // Read before setChoice replaces what the dialog came up with.
            defaultsShown = dialog.choice();
            dialog.setChoice(choice);
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
    }

    // The page numbers count only for FromTo. With All they stay 1 and 1, and still all three
    // pages are written.
    PrintDialogResult pdf(PrintRange range, int from = 1, int to = 1) const
    {
        PrintDialogResult choice;
        choice.destination = PrintDestination::PdfFile;
        choice.filePath = folder.filePath(QStringLiteral("saida.pdf"));
        choice.range = range;
        choice.fromPage = from;
        choice.toPage = to;
        return choice;
    }

    QTemporaryDir folder;
    // Declared before the viewer, which is bound to this report by pointer, so that the viewer is
    // destroyed first.
    viewer_test::SmallReport source{12};
    ReportViewer viewer;
    int dialogsShown = 0;
    PrintDialogResult defaultsShown;
};

TEST_F(PrintThroughDialogTest, WholeReportToPdf)
{
    answerWith(pdf(PrintRange::All));
    ASSERT_TRUE(viewer.print());

    EXPECT_EQ(dialogsShown, 1);
    const QString text = pdfText(folder.filePath(QStringLiteral("saida.pdf")));
    // The line break ends the match; without it "Linha 1" would also be found in "Linha 10",
    // "Linha 11" and "Linha 12".
    EXPECT_TRUE(text.contains(QStringLiteral("Linha 1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Linha 12")));
    EXPECT_EQ(text.count(QChar(u'\f')), 3); // one form feed per page
    EXPECT_EQ(viewer.status(), QStringLiteral("Written to %1").arg(folder.filePath(QStringLiteral("saida.pdf"))))
        << "the status line says where the file went";
    viewer.nextPage();
    EXPECT_EQ(viewer.status(), QStringLiteral("Page 2 of 3")) << "until another page is shown";
}

// Five rows go on a page: page 2 has rows 6 to 10 and page 3 rows 11 and 12. Rows 5 and 11 are
// thus the nearest neighbours that must stay out when page 2 is printed alone.
TEST_F(PrintThroughDialogTest, PageRangesPrintOnlyTheirPages)
{
    viewer.goToPage(2);
    answerWith(pdf(PrintRange::CurrentPage));
    ASSERT_TRUE(viewer.print());
    QString text = pdfText(folder.filePath(QStringLiteral("saida.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Linha 6")));
    EXPECT_FALSE(text.contains(QStringLiteral("Linha 5")));
    EXPECT_FALSE(text.contains(QStringLiteral("Linha 11")));

    // The new runner replaces the first one and the same file is written again, so row 12 can only
    // come from this second print.
    answerWith(pdf(PrintRange::FromTo, 2, 3));
    ASSERT_TRUE(viewer.print());
    text = pdfText(folder.filePath(QStringLiteral("saida.pdf")));
    EXPECT_FALSE(text.contains(QStringLiteral("Linha 5")));
    EXPECT_TRUE(text.contains(QStringLiteral("Linha 6")));
    EXPECT_TRUE(text.contains(QStringLiteral("Linha 12")));
}

TEST_F(PrintThroughDialogTest, ArchiveKeepsTheChosenPages)
{
    PrintDialogResult choice = pdf(PrintRange::FromTo, 3, 3);
    choice.destination = PrintDestination::ArchiveFile;
    choice.filePath = folder.filePath(QStringLiteral("saida.raf"));
    answerWith(choice);
    // Set after the pages were generated: the archive takes its mark from the settings as they are
    // when it is written.
    source.report.settings().identity.archiveMark = QByteArrayLiteral("TSTPAGES");
    ASSERT_TRUE(viewer.print());

    QFile file(choice.filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(8), QByteArray("TSTPAGES")) << "the mark of the report's settings";
    const report::Document archived = report::PageArchive::read(choice.filePath, source.report.settings().identity);
    ASSERT_EQ(archived.pageCount(), 1);
    // The archive numbers its pages anew: its only page, index 0, is the viewer's page 3, index 2.
    EXPECT_EQ(archived.page(0), viewer.document()->page(2));
}

// A cancelled dialog is a false result, not an exception as for a file that cannot be written.
TEST_F(PrintThroughDialogTest, CancellingTheDialogPrintsNothing)
{
    viewer.setPrintDialogRunner([](PrintDialog& dialog) {
        dialog.reject();
        return false;
    });
    EXPECT_FALSE(viewer.print());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("saida.pdf"))));
}

TEST_F(PrintThroughDialogTest, TheDialogSpeaksInTheTextsTheViewerWasGiven)
{
    QStringList titles;
    viewer.setPrintDialogRunner([&titles](PrintDialog& dialog) {
        titles.append(dialog.windowTitle());
        return false;
    });
    EXPECT_FALSE(viewer.print());
    report::PrintDialogTexts texts;
    texts.title = QStringLiteral("Given title");
    // The same runner serves both prints; only the texts change in between, and the next dialog
    // already has them.
    viewer.setPrintDialogTexts(texts);
    EXPECT_FALSE(viewer.print());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Print"), QStringLiteral("Given title")}));
}

// The runner leaves the offered name untouched, so accepting must write to exactly the path from
// the settings.
TEST_F(PrintThroughDialogTest, TheDialogOffersTheReportsFileNames)
{
    source.report.settings().printFileName = folder.filePath(QStringLiteral("padrao.pdf"));
    viewer.setPrintDialogRunner([this](PrintDialog& dialog) {
        // Comes before choice() is read, because the machine's own printers could otherwise decide
        // where the dialog starts.
        dialog.setPrinters({}, QString()); // no printer: the dialog starts on the PDF file
        defaultsShown = dialog.choice();
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(viewer.print());
    EXPECT_EQ(defaultsShown.filePath, folder.filePath(QStringLiteral("padrao.pdf")));
    EXPECT_TRUE(pdfText(defaultsShown.filePath).contains(QStringLiteral("Linha 12")));
}

// The dialog's defaults write a PDF: where the user has no documents folder, it is offered in
// the home folder.
TEST_F(PrintThroughDialogTest, TheDefaultFileIsWrittenWhereThereIsNoDocumentsFolder)
{
    // Has to live until the file has been read, since its destructor restores the variables and
    // removes the folder.
    const ScopedHome home;
    // Default settings take the place of the sample report's, so the name Report.pdf comes from
    // the defaults.
    source.report.settings() = report::ReportSettings();
    viewer.setPrintDialogRunner([](PrintDialog& dialog) {
        dialog.setPrinters({}, QString()); // no printer: the dialog starts on the PDF file
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(viewer.print());
    EXPECT_TRUE(pdfText(home.filePath(QStringLiteral("Report.pdf"))).contains(QStringLiteral("Linha 12")));
}

TEST_F(PrintThroughDialogTest, AnUnwritableFileIsAnErrorAndTheViewerStays)
{
    // A disk that is always full; a missing folder the dialog itself refuses.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    PrintDialogResult choice = pdf(PrintRange::All);
    // This device can be opened but every write fails for lack of space, so the error arises
    // during writing, after the dialog has accepted the name.
    choice.filePath = QStringLiteral("/dev/full");
    answerWith(choice);
    EXPECT_THROW(viewer.print(), report::ReportError);
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_EQ(viewer.status(), QStringLiteral("Page 1 of 3"));
}

TEST_F(PrintThroughDialogTest, PrintingWhileGeneratingPrintsTheWholeReport)
{
    // Starts over, leaving pages 2 and 3 to the event loop. The assertion below makes sure that
    // print() really meets an unfinished report.
    viewer.generate();
    ASSERT_TRUE(viewer.isGenerating());
    answerWith(pdf(PrintRange::All));
    // Nothing here waits for the generation, so print() itself has to bring it to the end before
    // the file can contain row 12, the last one.
    ASSERT_TRUE(viewer.print());
    EXPECT_FALSE(viewer.isGenerating());
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_TRUE(pdfText(folder.filePath(QStringLiteral("saida.pdf"))).contains(QStringLiteral("Linha 12")));
}

} // namespace
