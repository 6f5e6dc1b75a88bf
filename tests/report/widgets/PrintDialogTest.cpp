#include "PrintChoices.h"

#include "report/widgets/PrintDialog.h"
#include "report/model/ReportError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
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

QString inDocuments(const QString& fileName)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(fileName);
}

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

// A dialog for a report of 12 pages shown at page 3, with two printers, "Laser" the default.
class PrintDialogTest : public ::testing::Test {
protected:
    PrintDialogTest() : dialog(settings, 3, 12)
    {
        dialog.setPrinters({QStringLiteral("Jato"), QStringLiteral("Laser")},
                           QStringLiteral("Laser"));
    }

    QComboBox* format() const { return dialog.findChildren<QComboBox*>().at(1); }
    QLineEdit* fileName() const { return dialog.findChild<QLineEdit*>(); }

    // Puts the dialog on screen with its window active, so mnemonics and default keys work.
    void showActive()
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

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
    dialog.setFileChooser([&](QWidget*, const QString&, const QString&, const QString& filter) {
        askedFilter = filter;
        return answer;
    });
    control<QCheckBox>(dialog, QStringLiteral("Print to &file"))->setChecked(true);
    control<QPushButton>(dialog, QStringLiteral("&Browse..."))->click();
    EXPECT_EQ(dialog.choice().filePath, answer);
    EXPECT_TRUE(askedFilter.contains(QStringLiteral("*.pdf")));

    answer.clear();
    control<QPushButton>(dialog, QStringLiteral("&Browse..."))->click();
    EXPECT_EQ(dialog.choice().filePath, QStringLiteral("/tmp/escolhido.pdf"));
}

TEST_F(PrintDialogTest, RangeControlsMapToTheResult)
{
    control<QRadioButton>(dialog, QStringLiteral("C&urrent page (3)"))->setChecked(true);
    EXPECT_EQ(dialog.choice().range, PrintRange::CurrentPage);
    EXPECT_EQ(dialog.choice().pages(3, 12), (PageSpan{3, 3}));

    // Typing a page number picks the from-to range.
    auto spins = dialog.findChildren<QSpinBox*>();
    spins.at(0)->setValue(4);
    spins.at(1)->setValue(6);
    EXPECT_EQ(dialog.choice().range, PrintRange::FromTo);
    EXPECT_EQ(dialog.choice().pages(3, 12), (PageSpan{4, 6}));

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
    EXPECT_EQ(dialog.choice(), wanted);

    PrintDialogResult unknownPrinter;
    unknownPrinter.printerName = QStringLiteral("Matricial");
    EXPECT_THROW(dialog.setChoice(unknownPrinter), report::ReportError);

    settings.allowPrintToArchive = false;
    PrintDialog noArchive(settings, 1, 1);
    EXPECT_THROW(noArchive.setChoice(wanted), report::ReportError);
}

TEST_F(PrintDialogTest, WithoutPrintersOnlyAFileCanBeChosen)
{
    dialog.setPrinters({}, QString());
    EXPECT_EQ(dialog.choice().destination, PrintDestination::PdfFile);
    EXPECT_FALSE(control<QCheckBox>(dialog, QStringLiteral("Print to &file"))->isEnabled());
    // A dialog that offers neither is refused with a message (PrintDialogTextsTest).
}

TEST(PrintDialogResultPages, EachRangeGivesItsPagesAndMissingPagesThrow)
{
    EXPECT_EQ(fromTo(10, 20).pages(1, 12), (PageSpan{10, 12}));  // cut to the pages there are
    EXPECT_THROW(fromTo(13, 20).pages(1, 12), report::ReportError);
    EXPECT_THROW(PrintDialogResult().pages(1, 0), report::ReportError);

    PrintDialogResult current;
    current.range = PrintRange::CurrentPage;
    EXPECT_EQ(current.pages(40, 12), (PageSpan{12, 12}));
}

TEST_F(PrintDialogTest, EnterAcceptsEscapeCancels)
{
    showActive();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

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
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return dialog.choice().destination == PrintDestination::PdfFile; }));
    QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), fileName());
}

}  // namespace
