/*
 * Drives the print dialog through its controls and compares what choice() returns with what was
 * clicked or typed. Most tests share a fixture with two printers and a temporary home, and find
 * controls by their captions. The data goes both ways: setChoice fills the controls or throws,
 * choice() reads them, and accept() ends the dialog and fixes the file name. Parameterized cases
 * cover which page ranges are offered, and a separate test covers how a range becomes a span of
 * pages.
 */
#include "PrintChoices.h"
#include "ScopedHome.h"

#include "report/widgets/PrintDialog.h"
#include "report/model/ReportError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using report::PageSpan;
using report::PrintDestination;
using report::PrintDialog;
using report::PrintDialogResult;
using report::PrintRange;
using report::ReportSettings;

namespace {

using printtest::fromTo;

// The folder is looked up at each call, so this must run while the fixture's home is in place.
QString inDocuments(const QString& fileName)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(fileName);
}

// Finds a control by its exact caption, with the "&" that marks the mnemonic, since text() returns
// it too. A caption changed in the dialog has to be changed in these tests as well.
template <typename Widget>
Widget* control(const PrintDialog& dialog, const QString& text)
{
    for (Widget* widget : dialog.findChildren<Widget*>()) {
        if (widget->text() == text)
            return widget;
    }
    ADD_FAILURE() << "no control captioned " << text.toStdString();
    return nullptr;
}

// A dialog for a report of 12 pages shown at page 3, with two printers, "Laser" the default,
// in a home folder with a documents folder.
class PrintDialogTest : public ::testing::Test {
protected:
    PrintDialogTest() : dialog(settings, 3, 12)
    {
        dialog.setPrinters({QStringLiteral("Jato"), QStringLiteral("Laser")}, QStringLiteral("Laser"));
    }

    // Takes the second combo box in child order, so a combo box added before it in the dialog
    // would shift this index.
    QComboBox* format() const { return dialog.findChildren<QComboBox*>().at(1); }
    // Takes the first line edit found. Spin boxes contain line edits of their own, but findChild
    // looks at direct children before going deeper.
    QLineEdit* fileName() const { return dialog.findChild<QLineEdit*>(); }

    // Puts the dialog on screen with its window active, so mnemonics and default keys work.
    void showActive()
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // The order of these members matters: they are built from top to bottom, so the home and its
    // documents folder exist before the dialog looks for them, and the settings before the dialog
    // that is given them.
    ScopedHome home;
    QString documents = home.makeFolder(QStringLiteral("Documents"));
    ReportSettings settings;
    PrintDialog dialog;
};

TEST_F(PrintDialogTest, StartsOnTheDefaultPrinterWithEveryPageAndTheSettingsFileNames)
{
    const PrintDialogResult result = dialog.choice();
    EXPECT_EQ(result.destination, PrintDestination::Printer);
    EXPECT_EQ(result.printerName, QStringLiteral("Laser"));
    EXPECT_EQ(result.range, PrintRange::All);
    EXPECT_EQ(result.copies, 1);
    EXPECT_EQ(result.toPage, 12);

    // Ticking the box alone switches to a PDF file; the format list then decides between PDF and
    // archive. Each format starts with its own file name in the documents folder.
    control<QCheckBox>(dialog, QStringLiteral("Print to &file"))->setChecked(true);
    EXPECT_EQ(dialog.choice().destination, PrintDestination::PdfFile);
    EXPECT_EQ(dialog.choice().filePath, inDocuments(QStringLiteral("Report.pdf")));

    format()->setCurrentIndex(format()->findText(QStringLiteral("Report archive (.raf)")));
    EXPECT_EQ(dialog.choice().destination, PrintDestination::ArchiveFile);
    EXPECT_EQ(dialog.choice().filePath, inDocuments(QStringLiteral("ReportArchive.raf")));
}

TEST_F(PrintDialogTest, EachFileKindKeepsItsOwnTypedName)
{
    control<QCheckBox>(dialog, QStringLiteral("Print to &file"))->setChecked(true);
    // The typed name belongs to the format selected at that moment. Switching to the archive
    // (index 1) shows that format's default, and switching back to PDF (index 0) brings the typed
    // name back.
    fileName()->setText(QStringLiteral("/tmp/mine.pdf"));
    format()->setCurrentIndex(1);
    EXPECT_EQ(dialog.choice().filePath, inDocuments(QStringLiteral("ReportArchive.raf")));
    format()->setCurrentIndex(0);
    EXPECT_EQ(dialog.choice().filePath, QStringLiteral("/tmp/mine.pdf"));
}

TEST_F(PrintDialogTest, FileButtonAsksTheInjectedChooserAndKeepsTheNameWhenItIsCancelled)
{
    QString askedFilter;
    QString answer = QStringLiteral("/tmp/escolhido.pdf");
    // The lambda captures answer by reference, so the test can change what the chooser returns
    // between two clicks.
    dialog.setFileChooser([&](QWidget*, const QString&, const QString&, const QString& filter) {
        askedFilter = filter;
        return answer;
    });
    control<QCheckBox>(dialog, QStringLiteral("Print to &file"))->setChecked(true);
    control<QPushButton>(dialog, QStringLiteral("&Browse..."))->click();
    EXPECT_EQ(dialog.choice().filePath, answer);
    EXPECT_TRUE(askedFilter.contains(QStringLiteral("*.pdf")));

    // An empty name means the chooser was cancelled, and the earlier name must survive it.
    answer.clear();
    control<QPushButton>(dialog, QStringLiteral("&Browse..."))->click();
    EXPECT_EQ(dialog.choice().filePath, QStringLiteral("/tmp/escolhido.pdf"));
}

TEST_F(PrintDialogTest, APickedOrTypedNameGetsTheFormatsSuffix)
{
    dialog.setFileChooser(
        [](QWidget*, const QString&, const QString&, const QString&) { return QStringLiteral("/tmp/escolhido"); });
    control<QCheckBox>(dialog, QStringLiteral("Print to &file"))->setChecked(true);
    // A picked name gets its suffix in the field at once.
    control<QPushButton>(dialog, QStringLiteral("&Browse..."))->click();
    EXPECT_EQ(fileName()->text(), QStringLiteral("/tmp/escolhido.pdf"));

    format()->setCurrentIndex(format()->findText(QStringLiteral("Report archive (.raf)")));
    // A typed name is left alone in the field while choice() already completes it with folder and
    // suffix: "maio" becomes maio.raf in the documents folder. accept() then writes the completed
    // name into the field.
    fileName()->setText(QStringLiteral("maio"));
    EXPECT_EQ(dialog.choice().filePath, QDir(documents).filePath(QStringLiteral("maio.raf")))
        << "in the folder offered";
    dialog.accept();
    EXPECT_EQ(fileName()->text(), dialog.choice().filePath) << "the accepted name as it is written";
}

// Another report's dialog, later in the same process, offers the folder of the last file
// accepted, with its own name.
TEST_F(PrintDialogTest, TheFolderOfAnAcceptedFileIsOfferedNext)
{
    const QString elsewhere = home.makeFolder(QStringLiteral("Relatorios/Maio"));
    PrintDialogResult pdf;
    pdf.destination = PrintDestination::PdfFile;
    pdf.filePath = QDir(elsewhere).filePath(QStringLiteral("primeiro.pdf"));
    dialog.setChoice(pdf);
    dialog.accept();
    // The folder is remembered only for an accepted file, so the rest of the test makes sense only
    // if accept() succeeded; otherwise the dialog's own error text is shown.
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << dialog.errorText().toStdString();

    ReportSettings other;
    other.suggestedFileName = QStringLiteral("R01 Linha 2 31-05-2025");
    PrintDialog next(other, 1, 1);
    // With no printers the dialog starts on a file, so choice() gives a path without ticking the
    // box.
    next.setPrinters({}, QString());
    EXPECT_EQ(next.choice().filePath, QDir(elsewhere).filePath(QStringLiteral("R01 Linha 2 31-05-2025.pdf")));
}

TEST_F(PrintDialogTest, RangeControlsMapToTheResult)
{
    control<QRadioButton>(dialog, QStringLiteral("C&urrent page (3)"))->setChecked(true);
    EXPECT_EQ(dialog.choice().range, PrintRange::CurrentPage);
    EXPECT_EQ(dialog.choice().pages(3, 12), (PageSpan{3, 3}));

    // Typing a page number picks the from-to range.
    const auto spinOf = [this](const QString& caption) {
        // Spin boxes have no caption, so each is reached through the label whose buddy it is.
        return qobject_cast<QSpinBox*>(control<QLabel>(dialog, caption)->buddy());
    };
    spinOf(QStringLiteral("fro&m"))->setValue(4);
    spinOf(QStringLiteral("&to"))->setValue(6);
    EXPECT_EQ(dialog.choice().range, PrintRange::FromTo);
    EXPECT_EQ(dialog.choice().pages(3, 12), (PageSpan{4, 6}));

    // The spin boxes still hold 4 and 6, but they count only while the from-to range is selected.
    control<QRadioButton>(dialog, QStringLiteral("&All"))->setChecked(true);
    EXPECT_EQ(dialog.choice().pages(3, 12), (PageSpan{1, 12}));
}

TEST_F(PrintDialogTest, SetResultFillsTheControlsAndRefusesWhatCannotBeShown)
{
    PrintDialogResult wanted;
    wanted.destination = PrintDestination::ArchiveFile;
    wanted.filePath = QStringLiteral("/tmp/arquivo.raf");
    wanted.range = PrintRange::FromTo;
    wanted.fromPage = 2;
    wanted.toPage = 5;
    wanted.printerName = QStringLiteral("Laser");
    dialog.setChoice(wanted);
    // The whole result is compared, including the printer name, which has to survive although the
    // destination is a file.
    EXPECT_EQ(dialog.choice(), wanted);

    PrintDialogResult unknownPrinter;
    // A printer that is not in the list is an error; the dialog does not fall back to another one
    // without telling.
    unknownPrinter.printerName = QStringLiteral("Matricial");
    EXPECT_THROW(dialog.setChoice(unknownPrinter), report::ReportError);

    // The choice accepted above is refused by a dialog built after archives were switched off.
    settings.allowPrintToArchive = false;
    PrintDialog noArchive(settings, 1, 1);
    EXPECT_THROW(noArchive.setChoice(wanted), report::ReportError);
}

TEST_F(PrintDialogTest, WithoutPrintersOnlyAFileCanBeChosen)
{
    // Replaces the fixture's two printers. The file box is then ticked for the user and disabled,
    // so it cannot be cleared.
    dialog.setPrinters({}, QString());
    EXPECT_EQ(dialog.choice().destination, PrintDestination::PdfFile);
    EXPECT_FALSE(control<QCheckBox>(dialog, QStringLiteral("Print to &file"))->isEnabled());
    // A dialog that offers neither is refused with a message (PrintDialogTextsTest).
}

// A current page of 0 means that no page is shown yet, and a page count of 0 that the count is not
// known yet.
struct RangeOfferCase {
    const char* name;
    int currentPage; // as the dialog is given them
    int pageCount;
    bool offersCurrentPage;
    bool offersFromTo;
};

class PrintDialogRangeOffer : public ::testing::TestWithParam<RangeOfferCase> {};

// A page range names pages that exist: the current page once one is shown, from-to once the
// count is known. Every page is always offered.
TEST_P(PrintDialogRangeOffer, OffersOnlyPagesThatExist)
{
    const RangeOfferCase& c = GetParam();
    const ReportSettings settings;
    PrintDialog dialog(settings, c.currentPage, c.pageCount);
    // The dialog is never shown here, so isVisible() would be false for every control.
    // isVisibleTo() tells whether the control would appear if the dialog were shown.
    const auto offered = [&dialog](const QString& caption) {
        return control<QRadioButton>(dialog, caption)->isVisibleTo(&dialog);
    };
    EXPECT_TRUE(offered(QStringLiteral("&All")));
    // The radio button exists with its page number even when it is hidden, as "(0)" in the last
    // case, so it can be looked up in each of them.
    EXPECT_EQ(offered(QStringLiteral("C&urrent page (%1)").arg(c.currentPage)), c.offersCurrentPage);
    EXPECT_EQ(offered(QStringLiteral("Pa&ges")), c.offersFromTo);
    EXPECT_EQ(control<QLabel>(dialog, QStringLiteral("fro&m"))->isVisibleTo(&dialog), c.offersFromTo);

    dialog.setPrinters({QStringLiteral("Laser")}, QStringLiteral("Laser"));
    // True only when the dialog takes the choice and also reports the same range back, so both an
    // exception and a silent change to another range count as a refusal.
    const auto takes = [&dialog](const PrintDialogResult& choice) {
        try {
            dialog.setChoice(choice);
            return dialog.choice().range == choice.range;
        } catch (const report::ReportError&) {
            return false;
        }
    };
    PrintDialogResult current;
    current.range = PrintRange::CurrentPage;
    EXPECT_EQ(takes(current), c.offersCurrentPage);
    EXPECT_EQ(takes(fromTo(2, 3)), c.offersFromTo);
    EXPECT_TRUE(takes(PrintDialogResult()));
}

// While a report is still being generated, page 3 can be on screen before the total is known, so
// the current page is offered but from-to is not.
INSTANTIATE_TEST_SUITE_P(Pages, PrintDialogRangeOffer,
                         ::testing::Values(RangeOfferCase{"Generated", 3, 12, true, true},
                                           RangeOfferCase{"StillGenerating", 3, 0, true, false},
                                           RangeOfferCase{"NotGeneratedYet", 0, 0, false, false}),
                         [](const ::testing::TestParamInfo<RangeOfferCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(PrintDialogResultPages, EachRangeGivesItsPagesAndMissingPagesThrow)
{
    // pages() takes the current page and the page count. A range that starts past the last page,
    // or a report with no pages, leaves nothing to print and throws.
    EXPECT_EQ(fromTo(10, 20).pages(1, 12), (PageSpan{10, 12})); // cut to the pages there are
    EXPECT_THROW(fromTo(13, 20).pages(1, 12), report::ReportError);
    EXPECT_THROW(PrintDialogResult().pages(1, 0), report::ReportError);

    PrintDialogResult current;
    current.range = PrintRange::CurrentPage;
    // A current page past the end is not an error: page 40 of 12 becomes page 12.
    EXPECT_EQ(current.pages(40, 12), (PageSpan{12, 12}));
}

TEST_F(PrintDialogTest, EnterAcceptsEscapeCancels)
{
    showActive();
    // The key goes to whichever control has the focus, as real typing would, and this needs the
    // active window that showActive() waits for.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The first dialog is already closed with a result, so Escape needs a fresh one.
    PrintDialog other(settings, 1, 1);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(other.result(), QDialog::Rejected);
    EXPECT_FALSE(other.isVisible());
}

TEST_F(PrintDialogTest, MnemonicsReachTheControls)
{
    showActive();
    // A button's mnemonic clicks it the way a mouse would, after its pressed look has shown.
    QTest::keyClick(&dialog, Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return dialog.choice().range == PrintRange::CurrentPage; }));
    QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return dialog.choice().destination == PrintDestination::PdfFile; }));
    QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), fileName());
}

} // namespace
