/*
 * Checks the spreadsheet as a print choice: the dialog lists it only when told to, and
 * ReportPrinter passes the chosen file name to a writer function supplied by the caller. Some
 * tests work on a PrintDialog directly, others let ReportPrinter make one and answer it in a
 * lambda. A ScopedHome with a Documents folder makes the paths the dialog suggests predictable.
 * Widgets are found by type, position or title, so the tests depend on the dialog's layout.
 */
#include "DeviceTestSupport.h"
#include "ScopedHome.h"

#include "report/devices/FileWriteError.h"
#include "report/model/ReportError.h"
#include "report/widgets/PrintDialog.h"
#include "report/widgets/ReportPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report::test {
namespace {

// Takes the second combo box among the dialog's children for the file formats. A combo box added
// ahead of it would shift the position and break the tests that use this.
QComboBox* formatBox(const PrintDialog& dialog)
{
    return dialog.findChildren<QComboBox*>().at(1);
}

// The order matters, as the tests select by index: 0 is PDF, 1 the archive and 2 the spreadsheet.
QStringList formats(const PrintDialog& dialog)
{
    QStringList names;
    for (int index = 0; index < formatBox(dialog)->count(); ++index)
        names.append(formatBox(dialog)->itemText(index));
    return names;
}

// A program that writes the report's rows as a spreadsheet has the print dialog offer it, named
// as the PDF is, with every row (no page range).
class SpreadsheetChoiceTest : public ::testing::Test {
protected:
    // The name is set in two places: `settings` is for dialogs the tests build themselves, the
    // report's own settings for those ReportPrinter builds.
    SpreadsheetChoiceTest()
    {
        settings.suggestedFileName = QStringLiteral("R01 Linha 1 30-05-2025");
        devices.report.settings().showPrintDialog = true;
        devices.report.settings().suggestedFileName = settings.suggestedFileName;
    }

    // Must stay above `documents`, whose initialiser creates a folder in it. Being first, it also
    // restores the environment last.
    ScopedHome home;
    QString documents = home.makeFolder(QStringLiteral("Documents"));
    ReportSettings settings;
    DeviceTestReport devices{30};
    QTemporaryDir dir;
};

TEST_F(SpreadsheetChoiceTest, DialogOffersTheSpreadsheetOnlyWhenAskedWithTheReportsNameAndNoRange)
{
    PrintDialog dialog(settings, 0, 0);
    dialog.setPrinters({QStringLiteral("Laser")}, QStringLiteral("Laser"));
    EXPECT_EQ(formats(dialog), QStringList({"PDF", "Report archive (.raf)"}));
    dialog.offerSpreadsheet();
    // The second call must change nothing: the list below has one spreadsheet entry.
    dialog.offerSpreadsheet();
    EXPECT_EQ(formats(dialog), QStringList({"PDF", "Report archive (.raf)", "Spreadsheet (.xlsx)"}));

    // Ticking the box turns the choice from the printer to a file, and format 2 then makes that
    // file the spreadsheet.
    dialog.findChild<QCheckBox*>()->setChecked(true);
    formatBox(dialog)->setCurrentIndex(2);
    const PrintDialogResult choice = dialog.choice();
    EXPECT_EQ(choice.destination, PrintDestination::SpreadsheetFile);
    EXPECT_EQ(choice.filePath, QDir(documents).filePath(QStringLiteral("R01 Linha 1 30-05-2025.xlsx")));
    EXPECT_EQ(choice.range, PrintRange::All);
    QGroupBox* range = nullptr;
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
        if (box->title() == QStringLiteral("Page range"))
            range = box;
    }
    // Stops the test if no group has that title, before the null pointer is used.
    ASSERT_NE(range, nullptr);
    EXPECT_FALSE(range->isEnabled());
    // Going back to PDF must undo both effects of the spreadsheet: the range is enabled again and
    // the suffix is .pdf.
    formatBox(dialog)->setCurrentIndex(0);
    EXPECT_TRUE(range->isEnabled());
    EXPECT_TRUE(dialog.choice().filePath.endsWith(QStringLiteral("R01 Linha 1 30-05-2025.pdf")));

    // A typed name without a suffix gets the spreadsheet's.
    formatBox(dialog)->setCurrentIndex(2);
    // A bare name is placed in the documents folder, so "maio" becomes Documents/maio.xlsx under
    // the test's home.
    dialog.findChild<QLineEdit*>()->setText(QStringLiteral("maio"));
    EXPECT_EQ(dialog.choice().filePath, QDir(documents).filePath(QStringLiteral("maio.xlsx")));
}

// offerSpreadsheet() was not called, so the dialog has no such format and must throw instead of
// settling for another one.
TEST_F(SpreadsheetChoiceTest, DialogWithoutSpreadsheetRefusesTheChoice)
{
    PrintDialog dialog(settings, 0, 0);
    PrintDialogResult choice;
    choice.destination = PrintDestination::SpreadsheetFile;
    choice.filePath = dir.filePath(QStringLiteral("r.xlsx"));
    EXPECT_THROW(dialog.setChoice(choice), ReportError);
}

// Choosing the spreadsheet calls the program's writer with the file instead of making pages.
TEST_F(SpreadsheetChoiceTest, ReportPrinterHandsTheSpreadsheetToTheProgramsWriter)
{
    QStringList offered;
    QStringList written;
    PrintDialogResult choice;
    choice.destination = PrintDestination::SpreadsheetFile;
    choice.filePath = dir.filePath(QStringLiteral("rows.xlsx"));
    const std::optional<PrintDialogResult> printed = ReportPrinter::print(
        devices.report,
        [&](PrintDialog& dialog) {
            offered = formats(dialog);
            dialog.setChoice(choice);
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        },
        {}, nullptr, [&written](const QString& file) { written.append(file); });
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ(printed->destination, PrintDestination::SpreadsheetFile);
    // The writer only notes the name it is given, so one entry means it was called once, with the
    // chosen path.
    EXPECT_EQ(written, QStringList{choice.filePath});
    EXPECT_TRUE(offered.contains(QStringLiteral("Spreadsheet (.xlsx)")));

    // Without a writer there is nothing to choose.
    ReportPrinter::print(devices.report, [&](PrintDialog& dialog) {
        // Overwrites the list from the first dialog, so the check below is about the dialog made
        // without a writer.
        offered = formats(dialog);
        return false;
    });
    EXPECT_FALSE(offered.contains(QStringLiteral("Spreadsheet (.xlsx)")));
}

TEST_F(SpreadsheetChoiceTest, AFailedSpreadsheetIsSaidInTheDialogsTexts)
{
    PrintDialogTexts texts;
    // %1 takes the file and %2 the cause, which comes from the other text set here.
    texts.cannotWriteSpreadsheet = QStringLiteral("Planilha %1 não gravada: %2");
    texts.becauseDiskFull = QStringLiteral("disco cheio");
    PrintDialogResult choice;
    choice.destination = PrintDestination::SpreadsheetFile;
    choice.filePath = dir.filePath(QStringLiteral("rows.xlsx"));
    try {
        ReportPrinter::print(
            devices.report,
            [&](PrintDialog& dialog) {
                dialog.setChoice(choice);
                dialog.accept();
                return true;
            },
            texts, nullptr,
            [](const QString& file) {
                // Throws what a full disk would cause, without needing one. The kind and the cause
                // pick the two texts the message is made of.
                throw FileWriteError(OutputFileKind::Spreadsheet, file, FileWriteCause::DiskFull, {}, {});
            });
        FAIL() << "no error";
    } catch (const ReportError& error) {
        // The path appears in the message with the platform's own separators, so the expected text
        // converts it too.
        EXPECT_EQ(
            error.message(),
            QStringLiteral("Planilha %1 não gravada: disco cheio").arg(QDir::toNativeSeparators(choice.filePath)));
    }
}

} // namespace
} // namespace report::test
