/*
 * Checks that the print dialog, the checks of a choice and the print job speak through the
 * PrintDialogTexts they are given. The table-driven tests run with the default English texts and
 * with those of givenTexts(), whose "g-" prefix cannot be mistaken for a built-in wording.
 * shownTexts() gathers captions from a dialog. Messages come from functions that take the texts:
 * refusal() and nowhereToPrint() read the dialog's error, jobFailure() catches what the job
 * throws, and writeFailure() builds the error by hand instead of writing a file.
 */
#include "DeviceTestSupport.h"
#include "PrintChoices.h"

#include "report/widgets/PrintDialog.h"
#include "report/widgets/PrintDialogTexts.h"
#include "report/widgets/PrintFailureText.h"
#include "report/widgets/ViewerPrintJob.h"
#include "report/devices/FileWriteError.h"
#include "report/model/ReportError.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using report::PrintDestination;
using report::PrintDialog;
using report::PrintDialogResult;
using report::PrintDialogTexts;
using report::PrintRange;
using report::ReportSettings;

namespace {

using printtest::fromTo;

// Texts a program might give; the numbered ones put their numbers in another order than the
// English texts, so a swapped argument shows.
PrintDialogTexts givenTexts()
{
    // The tests below spell these values out again in their expected strings, so a change here
    // must be made there too. The ampersands mark mnemonics and must give different letters within
    // the dialog: here p, f, o, n, b, a, u, g, m, t and c.
    PrintDialogTexts texts;
    texts.title = QStringLiteral("g-title");
    texts.printerGroup = QStringLiteral("g-printer-group");
    texts.printer = QStringLiteral("g-&printer");
    texts.fileGroup = QStringLiteral("g-file-group");
    texts.printToFile = QStringLiteral("g-to-&file");
    texts.format = QStringLiteral("g-f&ormat");
    texts.pdfFormat = QStringLiteral("g-pdf");
    texts.archiveFormat = QStringLiteral("g-archive");
    texts.spreadsheetFormat = QStringLiteral("g-spreadsheet");
    texts.fileName = QStringLiteral("g-file-&name");
    texts.browse = QStringLiteral("g-&browse");
    texts.rangeGroup = QStringLiteral("g-range-group");
    texts.allPages = QStringLiteral("g-&all");
    texts.currentPage = QStringLiteral("g-c&urrent %1");
    texts.pages = QStringLiteral("g-pa&ges");
    texts.fromPage = QStringLiteral("g-fro&m");
    texts.toPage = QStringLiteral("g-&to");
    texts.copies = QStringLiteral("g-&copies");
    texts.ok = QStringLiteral("g-ok");
    texts.cancel = QStringLiteral("g-cancel");
    texts.chooseFileCaption = QStringLiteral("g-choose");
    texts.pdfFilter = QStringLiteral("g-pdf-filter (*.pdf)");
    texts.archiveFilter = QStringLiteral("g-archive-filter (*.raf)");
    texts.spreadsheetFilter = QStringLiteral("g-spreadsheet-filter (*.xlsx)");
    texts.noPrinterNorFile = QStringLiteral("g-no-printer-nor-file");
    texts.noPrinter = QStringLiteral("g-no-printer");
    // %1 is the page count and %2 the page asked for, so page 13 of 12 reads "g-page 13 past 12".
    // Numbers filled in by their place in the text would read "g-page 12 past 13" and fail the
    // test.
    texts.pageMissing = QStringLiteral("g-page %2 past %1");
    texts.fileNameMissing = QStringLiteral("g-no-name");
    texts.folderMissing = QStringLiteral("g-no-folder %1");
    texts.nameIsFolder = QStringLiteral("g-folder %1");
    texts.pagesStartAtOne = QStringLiteral("g-to %2 from %1");
    texts.firstPageAfterLast = QStringLiteral("g-last %2 first %1");
    texts.tooFewCopies = QStringLiteral("g-copies %1");
    texts.requestRefused = QStringLiteral("g-refused %1");
    texts.nothingToPrint = QStringLiteral("g-nothing");
    // The three markers run backwards: pages 5 to 9 of a report of 3 must read "g-count 3 last 9
    // first 5".
    texts.pagesPastTheEnd = QStringLiteral("g-count %3 last %2 first %1");
    texts.noPrinterToPrintOn = QStringLiteral("g-no-printer-to-print-on");
    texts.printerNotInstalled = QStringLiteral("g-installed %2 missing %1");
    texts.printingNotStarted = QStringLiteral("g-not-started %1");
    texts.printerRefusedPage = QStringLiteral("g-refused-after %1");
    texts.printingNotFinished = QStringLiteral("g-not-finished");
    // In this text and the next two, %1 is the file and %2 the cause. The cause is one of the
    // "because" texts below, with its own marker already filled in.
    texts.cannotWritePdf = QStringLiteral("g-pdf %1 because %2");
    texts.cannotWriteArchive = QStringLiteral("g-archive %1 because %2");
    texts.cannotWriteSpreadsheet = QStringLiteral("g-spreadsheet %1 because %2");
    texts.noSpreadsheet = QStringLiteral("g-no-spreadsheet");
    texts.becauseFolderMissing = QStringLiteral("g-no-folder %1");
    texts.becauseIsFolder = QStringLiteral("g-is-folder");
    texts.becauseNoPermission = QStringLiteral("g-no-permission");
    texts.becauseDiskFull = QStringLiteral("g-disk-full");
    texts.becauseTooLarge = QStringLiteral("g-too-large");
    texts.becauseNotAFile = QStringLiteral("g-not-a-file");
    texts.becauseNoPages = QStringLiteral("g-no-pages");
    texts.becauseSystem = QStringLiteral("g-system %1");
    return texts;
}

// Every text the dialog shows: title, group boxes, labels, buttons and list items; not those of
// controls hidden in it.
QStringList shownTexts(const PrintDialog& dialog)
{
    // The dialog is never opened here, so isVisible() would be false for every control.
    // isVisibleTo() tells instead whether the control would show once the dialog did.
    const auto shown = [&dialog](const QWidget* control) { return control->isVisibleTo(&dialog); };
    QStringList texts{dialog.windowTitle()};
    // findChildren() searches at every depth, so controls nested inside the group boxes are found
    // as well.
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
        if (shown(box))
            texts.append(box->title());
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // A label without text shows the user nothing, so it must not add an empty entry that no
        // expected list holds.
        if (shown(label) && !label->text().isEmpty())
            texts.append(label->text());
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (shown(button))
            texts.append(button->text());
    }
    for (const QComboBox* combo : dialog.findChildren<QComboBox*>()) {
        if (!shown(combo))
            continue;
        // Takes the items of the whole list, not just the selected one, so each format and printer
        // name is compared.
        for (int index = 0; index < combo->count(); ++index)
            texts.append(combo->itemText(index));
    }
    // Sorting makes the comparison independent of the order in which controls were created. A
    // caption shown twice still counts twice.
    texts.sort();
    return texts;
}

// One set of texts with what a dialog must show for it. `shown` may be in any order, since the
// test sorts it, but it must be complete: a missing or an extra caption fails.
struct CaptionCase {
    const char* name;
    PrintDialogTexts texts;
    QStringList shown; // besides the printer "Laser", with page 3 shown
    QString chooserCaption;
    QString pdfFilter;
    QString archiveFilter;
};

class PrintDialogCaptionsTest : public ::testing::TestWithParam<CaptionCase> {};

// Nothing the dialog shows is built in: each caption comes from its texts.
TEST_P(PrintDialogCaptionsTest, EveryCaptionComesFromTheTexts)
{
    const CaptionCase& wanted = GetParam();
    // With the settings left at their defaults, the dialog offers PDF and archive but no
    // spreadsheet, which is why neither expected list has a spreadsheet entry.
    ReportSettings settings;
    PrintDialog dialog(settings, 3, 12, wanted.texts);
    // A fixed printer list keeps the result independent of the machine's own printers. Its name
    // appears in the dialog too, so it is added to the expected captions below.
    dialog.setPrinters({QStringLiteral("Laser")}, QStringLiteral("Laser"));
    QStringList shown = wanted.shown;
    shown.append(QStringLiteral("Laser"));
    shown.sort();
    EXPECT_EQ(shownTexts(dialog), shown);
    // Each mnemonic reaches one control only.
    QString mnemonics;
    // Collects the letter after the first ampersand of each expected caption, in lower case
    // because Alt+P and Alt+p are the same key. An ampersand at the very end marks no letter and
    // is passed over.
    for (const QString& text : shown) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < text.size())
            mnemonics.append(text.at(amp + 1).toLower());
    }
    // A set drops duplicates, so it is smaller than the string as soon as two captions share a
    // letter. On failure the letters are printed in caption order.
    EXPECT_EQ(QSet<QChar>(mnemonics.begin(), mnemonics.end()).size(), mnemonics.size()) << mnemonics.toStdString();

    QStringList asked;
    // Replaces the real file chooser, which would wait for a user. It records the caption and the
    // filter and returns an empty name, so no file is chosen. The lambda holds `asked` by
    // reference, so the list must live as long as the dialog can call it.
    dialog.setFileChooser([&asked](QWidget*, const QString& caption, const QString&, const QString& filter) {
        asked << caption << filter;
        return QString();
    });
    PrintDialogResult toFile;
    toFile.filePath = QStringLiteral("/tmp/printed");
    // The filter depends on the chosen format, so each destination is set before the browse button
    // is clicked.
    for (const PrintDestination destination : {PrintDestination::PdfFile, PrintDestination::ArchiveFile}) {
        toFile.destination = destination;
        dialog.setChoice(toFile);
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            // The button is found by its caption. If the dialog gave it another text, nothing
            // would be clicked and `asked` would stay empty, which the check below reports.
            if (button->text() == wanted.texts.browse)
                button->click();
        }
    }
    // Two clicks leave four strings: caption and PDF filter, then the same caption and the archive
    // filter.
    EXPECT_EQ(asked,
              (QStringList{wanted.chooserCaption, wanted.pdfFilter, wanted.chooserCaption, wanted.archiveFilter}));
}

// Each case fills %1 of the current page caption with the 3 the test opens the dialog at:
// "C&urrent page (3)" and "g-c&urrent 3". The lambda at the end makes the case name part of the
// test name, so names must be unique and hold letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintDialogCaptionsTest,
    ::testing::Values(CaptionCase{"EnglishByDefault",
                                  PrintDialogTexts{},
                                  {"Print", "Printer", "&Printer:", "File", "Print to &file", "F&ormat:", "PDF",
                                   "Report archive (.raf)", "File &name:", "&Browse...", "Page range", "&All",
                                   "C&urrent page (3)", "Pa&ges", "fro&m", "&to", "&Copies:", "OK", "Cancel"},
                                  "Print to file",
                                  "PDF document (*.pdf)",
                                  "Report archive (*.raf)"},
                      CaptionCase{"Given",
                                  givenTexts(),
                                  {"g-title", "g-printer-group", "g-&printer", "g-file-group", "g-to-&file",
                                   "g-f&ormat", "g-pdf", "g-archive", "g-file-&name", "g-&browse", "g-range-group",
                                   "g-&all", "g-c&urrent 3", "g-pa&ges", "g-fro&m", "g-&to", "g-&copies", "g-ok",
                                   "g-cancel"},
                                  "g-choose",
                                  "g-pdf-filter (*.pdf)",
                                  "g-archive-filter (*.raf)"}),
    [](const ::testing::TestParamInfo<CaptionCase>& test) { return std::string(test.param.name); });

// What a dialog for a report of 12 pages, shown at page 3 with the printer "Laser", says when
// `choice` is accepted; the dialog must stay open.
QString refusal(const PrintDialogTexts& texts, const PrintDialogResult& choice)
{
    ReportSettings settings;
    PrintDialog dialog(settings, 3, 12, texts);
    dialog.setPrinters({QStringLiteral("Laser")}, QStringLiteral("Laser"));
    dialog.setChoice(choice);
    // The spy must be connected before accept() is called, or it would miss the signal and the
    // check below would pass for a dialog that closed.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.accept();
    // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in a
    // function that returns a QString.
    EXPECT_EQ(accepted.count(), 0);
    return dialog.errorText();
}

// What a dialog that can neither print nor write a file says, as it opens and once accepted.
QString nowhereToPrint(const PrintDialogTexts& texts, bool accept)
{
    ReportSettings settings;
    // Both ways of writing a file are turned off and the printer list below is empty, so the
    // dialog has no destination left.
    settings.allowPrintToFile = false;
    settings.allowPrintToArchive = false;
    PrintDialog dialog(settings, 1, 1, texts);
    dialog.setPrinters({}, QString());
    // The two moments have different messages: on opening, the text says that neither a printer
    // nor a file is possible; after accept(), it says only that no printer is installed.
    if (accept)
        dialog.accept();
    // Holds in both modes, since a QDialog's result is Rejected until it is accepted.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    return dialog.errorText();
}

// The message of what `print` throws; empty when it throws nothing.
QString failureOf(const std::function<void()>& print)
{
    // Only ReportError and types derived from it are caught. Any other exception goes on to the
    // test framework, which reports it as a failure instead of comparing it as a message.
    try {
        print();
    } catch (const report::ReportError& error) {
        return error.message();
    }
    // An empty result stands for success, so a case that expects a failure message does not match
    // when nothing is thrown.
    return {};
}

// A small document printed by the job that follows the dialog, with `choice`.
QString jobFailure(const PrintDialogTexts& texts, const PrintDialogResult& choice)
{
    // The document is built on the first call and shared by the later ones. Its three pages are
    // the count that "Pages 5 to 9" runs past.
    static const std::shared_ptr<report::Document> document = report::test::threePageDocument();
    return failureOf([&] { report::ViewerPrintJob::run(*document, choice, 1, {}, texts); });
}

PrintDialogResult toFile(PrintDestination destination, const QString& path)
{
    PrintDialogResult choice;
    choice.destination = destination;
    choice.filePath = path;
    return choice;
}

// A file the writers could not write, for `cause`.
QString writeFailure(const PrintDialogTexts& texts, report::OutputFileKind kind, report::FileWriteCause cause)
{
    // The last two arguments are the system's words and an English explanation. The system's words
    // are expected only for the cause Other, and the explanation is expected in no message, so it
    // would show up if it leaked into one.
    const report::FileWriteError error(kind, QStringLiteral("/pasta/saida"), cause,
                                       QStringLiteral("Input/output error"), QStringLiteral("the engine's English"));
    return report::fileWriteFailureText(error, texts);
}

// One situation with its message in both sets of texts. `message` is a function rather than a
// ready string because the same situation has to be played again for each set.
struct MessageCase {
    const char* name;
    std::function<QString(const PrintDialogTexts&)> message;
    QString english;
    QString given;
};

class PrintDialogMessagesTest : public ::testing::TestWithParam<MessageCase> {};

// The dialog's refusals and the checks of a choice speak through the texts, numbers in place.
TEST_P(PrintDialogMessagesTest, SaysWhyInTheTexts)
{
    EXPECT_EQ(GetParam().message(PrintDialogTexts{}), GetParam().english);
    EXPECT_EQ(GetParam().message(givenTexts()), GetParam().given);
}

// Refusals and checks in the English texts are whole sentences, while a write failure's cause
// follows a colon and so begins in lower case without a full stop. The generic lambdas receive the
// texts of each run and pass them on to the helper that brings about the failure.
INSTANTIATE_TEST_SUITE_P(
    Messages, PrintDialogMessagesTest,
    ::testing::Values(
        MessageCase{"FromAfterTo", [](const auto& texts) { return refusal(texts, fromTo(5, 2)); },
                    "The first page (5) comes after the last (2).", "g-last 2 first 5"},
        MessageCase{"FromPastTheLastPage", [](const auto& texts) { return refusal(texts, fromTo(13, 20)); },
                    "The report has 12 page(s); page 13 does not exist.", "g-page 13 past 12"},
        MessageCase{"FileWithoutName",
                    [](const auto& texts) {
                        PrintDialogResult pdf;
                        pdf.destination = PrintDestination::PdfFile;
                        // A name made only of blanks must count as no name at all.
                        pdf.filePath = QStringLiteral("   ");
                        return refusal(texts, pdf);
                    },
                    "Enter the file name.", "g-no-name"},
        MessageCase{"FolderMissing",
                    [](const auto& texts) {
                        PrintDialogResult pdf;
                        pdf.destination = PrintDestination::PdfFile;
                        // The message names the folder, /nao/existe, and not the whole path that
                        // was entered.
                        pdf.filePath = QStringLiteral("/nao/existe/saida.pdf");
                        return refusal(texts, pdf);
                    },
                    "The folder /nao/existe does not exist.", "g-no-folder /nao/existe"},
        MessageCase{"NameIsAFolder",
                    [](const auto& texts) {
                        PrintDialogResult pdf;
                        pdf.destination = PrintDestination::PdfFile;
                        // The temporary folder exists but differs between machines, so the
                        // expected strings are built from the same call.
                        pdf.filePath = QDir::tempPath();
                        return refusal(texts, pdf);
                    },
                    QStringLiteral("%1 is a folder; enter a file name.").arg(QDir::tempPath()),
                    QStringLiteral("g-folder %1").arg(QDir::tempPath())},
        MessageCase{"NoPrinterNorFile", [](const auto& texts) { return nowhereToPrint(texts, false); },
                    "No printer is installed and this report does not allow printing to a file.",
                    "g-no-printer-nor-file"},
        MessageCase{"PrinterWithoutPrinters", [](const auto& texts) { return nowhereToPrint(texts, true); },
                    "No printer is installed.", "g-no-printer"},
        // Past what the dialog's controls let through, so asked of the choice itself.
        MessageCase{"PagesBelowOne", [](const auto& texts) { return fromTo(0, 3).validate(texts); },
                    "Pages start at 1; pages 0 to 3 were asked for.", "g-to 3 from 0"},
        MessageCase{"NoCopies",
                    [](const auto& texts) {
                        PrintDialogResult none;
                        // The remaining fields keep their defaults, so the number of copies is the
                        // only thing validate() can object to.
                        none.copies = 0;
                        return none.validate(texts);
                    },
                    "At least 1 copy must be printed; 0 were asked for.", "g-copies 0"},
        // After the dialog, from the printing it asked for.
        MessageCase{"InvalidChoiceGivenInCode", [](const auto& texts) { return jobFailure(texts, fromTo(4, 2)); },
                    "Print request refused: The first page (4) comes after the last (2).",
                    "g-refused g-last 2 first 4"},
        MessageCase{"NoPagesToPrint",
                    [](const auto& texts) { return failureOf([&] { PrintDialogResult().pages(1, 0, texts); }); },
                    "Nothing to print: the report has no pages", "g-nothing"},
        MessageCase{"PagesPastTheEndOnceGenerated", [](const auto& texts) { return jobFailure(texts, fromTo(5, 9)); },
                    "Pages 5 to 9 were asked for, but the report has 3 page(s)", "g-count 3 last 9 first 5"},
        MessageCase{"PdfInAMissingFolder",
                    [](const auto& texts) {
                        // The path appears as the file and its folder again inside the cause, so
                        // two texts are filled in, one within the other.
                        return jobFailure(texts,
                                          toFile(PrintDestination::PdfFile, QStringLiteral("/nao/existe/r.pdf")));
                    },
                    "Cannot write the PDF file /nao/existe/r.pdf: the folder /nao/existe does not exist",
                    "g-pdf /nao/existe/r.pdf because g-no-folder /nao/existe"},
        MessageCase{"ArchiveOnAFolder",
                    [](const auto& texts) {
                        // The root folder exists already, so the cause is that it is a folder and
                        // not that it is missing. The expected "/" is its name on Unix.
                        return jobFailure(texts, toFile(PrintDestination::ArchiveFile, QDir::rootPath()));
                    },
                    "Cannot write the report archive /: it is a folder", "g-archive / because g-is-folder"},
        MessageCase{"NoPermission",
                    [](const auto& texts) {
                        // Of the path, cause and system words in the error, only the path and the
                        // text for the named cause are expected in the message.
                        return writeFailure(texts, report::OutputFileKind::Pdf, report::FileWriteCause::NoPermission);
                    },
                    "Cannot write the PDF file /pasta/saida: there is no permission to write it",
                    "g-pdf /pasta/saida because g-no-permission"},
        MessageCase{"DiskFull",
                    [](const auto& texts) {
                        return writeFailure(texts, report::OutputFileKind::Archive, report::FileWriteCause::DiskFull);
                    },
                    "Cannot write the report archive /pasta/saida: the disk is full",
                    "g-archive /pasta/saida because g-disk-full"},
        MessageCase{"TooLarge",
                    [](const auto& texts) {
                        return writeFailure(texts, report::OutputFileKind::Pdf, report::FileWriteCause::TooLarge);
                    },
                    "Cannot write the PDF file /pasta/saida: the file is too large for the disk",
                    "g-pdf /pasta/saida because g-too-large"},
        MessageCase{"NotAFile",
                    [](const auto& texts) {
                        return writeFailure(texts, report::OutputFileKind::Archive, report::FileWriteCause::NotAFile);
                    },
                    "Cannot write the report archive /pasta/saida: it is not a file (a pipe or device), and the "
                    "archive's page count is written last",
                    "g-archive /pasta/saida because g-not-a-file"},
        MessageCase{"NoPagesToWrite",
                    [](const auto& texts) {
                        return writeFailure(texts, report::OutputFileKind::Pdf, report::FileWriteCause::NoPages);
                    },
                    "Cannot write the PDF file /pasta/saida: the report has no pages",
                    "g-pdf /pasta/saida because g-no-pages"},
        MessageCase{"AnotherCauseInTheSystemsWords",
                    [](const auto& texts) {
                        // Without a cause of its own the message falls back on the system's words,
                        // which go into %1 of becauseSystem: "g-system Input/output error".
                        return writeFailure(texts, report::OutputFileKind::Pdf, report::FileWriteCause::Other);
                    },
                    "Cannot write the PDF file /pasta/saida: Input/output error",
                    "g-pdf /pasta/saida because g-system Input/output error"},
        MessageCase{"AGoodChoice", [](const auto& texts) { return fromTo(2, 4).validate(texts); }, "", ""}),
    [](const ::testing::TestParamInfo<MessageCase>& test) { return std::string(test.param.name); });

// Printing on a printer when none is installed; the printer's own failures need a real one.
TEST(PrintJobTexts, NoPrinterIsSaidInTheTexts)
{
    // The default choice goes to a printer, so on a machine that has one this test could really
    // print. GTEST_SKIP() also leaves the test at once, before the job is run.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    EXPECT_EQ(jobFailure(givenTexts(), PrintDialogResult()), QStringLiteral("g-no-printer-to-print-on"));
    EXPECT_EQ(jobFailure(PrintDialogTexts{}, PrintDialogResult()),
              QStringLiteral("Cannot print: no printer is installed; print to a PDF or archive file instead"));
}

} // namespace
