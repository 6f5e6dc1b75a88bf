#pragma once

#include <QString>

namespace report {

// The print dialog's captions and messages, in English unless a program gives its own (to
// PrintDialog, ReportViewer::setPrintDialogTexts, ReportPrinter::print, and
// PrintDialogResult::validate for the messages about a choice). "&" marks a mnemonic; each
// caption of the dialog needs its own letter. Numbers go in through QString::arg, in the order
// noted after each text.
struct PrintDialogTexts {
    // Window title, group boxes and captions.
    QString title = QStringLiteral("Print");
    QString printerGroup = QStringLiteral("Printer");
    QString printer = QStringLiteral("&Printer:");
    QString fileGroup = QStringLiteral("File");
    QString printToFile = QStringLiteral("Print to &file");
    QString format = QStringLiteral("F&ormat:");
    QString pdfFormat = QStringLiteral("PDF");
    QString archiveFormat = QStringLiteral("Report archive (.raf)");
    QString fileName = QStringLiteral("File &name:");
    QString browse = QStringLiteral("&Browse...");
    QString rangeGroup = QStringLiteral("Page range");
    QString allPages = QStringLiteral("&All");
    QString currentPage = QStringLiteral("C&urrent page (%1)");       // page shown
    QString pages = QStringLiteral("Pa&ges");
    QString fromPage = QStringLiteral("fro&m");
    QString toPage = QStringLiteral("&to");
    QString copies = QStringLiteral("&Copies:");
    QString ok = QStringLiteral("OK");
    QString cancel = QStringLiteral("Cancel");

    // The file chooser behind the browse button: its caption and its filters.
    QString chooseFileCaption = QStringLiteral("Print to file");
    QString pdfFilter = QStringLiteral("PDF document (*.pdf)");
    QString archiveFilter = QStringLiteral("Report archive (*.raf)");

    // Why the dialog cannot be accepted.
    QString noPrinterNorFile =
        QStringLiteral("No printer is installed and this report does not allow printing to a file.");
    QString noPrinter = QStringLiteral("No printer is installed.");
    QString pageMissing =
        QStringLiteral("The report has %1 page(s); page %2 does not exist.");  // page count, first page asked
    QString fileNameMissing = QStringLiteral("Enter the file name.");
    QString folderMissing = QStringLiteral("The folder %1 does not exist.");               // folder
    QString nameIsFolder = QStringLiteral("%1 is a folder; enter a file name.");         // path
    QString pagesStartAtOne =
        QStringLiteral("Pages start at 1; pages %1 to %2 were asked for.");   // first page, last page
    QString firstPageAfterLast =
        QStringLiteral("The first page (%1) comes after the last (%2).");    // first page, last page
    QString tooFewCopies =
        QStringLiteral("At least 1 copy must be printed; %1 were asked for."); // copies
};

}  // namespace report
