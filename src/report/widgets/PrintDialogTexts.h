#pragma once

#include <QString>

namespace report {

// The print dialog's captions and messages, and those of the printing that follows it, in
// English unless a program gives its own (to PrintDialog, ReportViewer::setPrintDialogTexts,
// ReportPrinter::print, ViewerPrintJob, and PrintDialogResult::validate and pages for the
// messages about a choice). "&" marks a mnemonic; each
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
    QString spreadsheetFormat = QStringLiteral("Spreadsheet (.xlsx)");
    QString fileName = QStringLiteral("File &name:");
    QString browse = QStringLiteral("&Browse...");
    QString rangeGroup = QStringLiteral("Page range");
    QString allPages = QStringLiteral("&All");
    QString currentPage = QStringLiteral("C&urrent page (%1)"); // page shown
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
    QString spreadsheetFilter = QStringLiteral("Spreadsheet (*.xlsx)");

    // Why the dialog cannot be accepted.
    QString noPrinterNorFile =
        QStringLiteral("No printer is installed and this report does not allow printing to a file.");
    QString noPrinter = QStringLiteral("No printer is installed.");
    QString pageMissing =
        QStringLiteral("The report has %1 page(s); page %2 does not exist."); // page count, first page asked
    QString fileNameMissing = QStringLiteral("Enter the file name.");
    QString folderMissing = QStringLiteral("The folder %1 does not exist."); // folder
    QString nameIsFolder = QStringLiteral("%1 is a folder; enter a file name."); // path
    QString pagesStartAtOne =
        QStringLiteral("Pages start at 1; pages %1 to %2 were asked for."); // first page, last page
    QString firstPageAfterLast =
        QStringLiteral("The first page (%1) comes after the last (%2)."); // first page, last page
    QString tooFewCopies = QStringLiteral("At least 1 copy must be printed; %1 were asked for."); // copies

    // Why printing failed once the dialog had closed (the printer, the pages, the file).
    QString requestRefused = QStringLiteral("Print request refused: %1"); // why (a message above)
    QString nothingToPrint = QStringLiteral("Nothing to print: the report has no pages");
    QString pagesPastTheEnd =
        QStringLiteral("Pages %1 to %2 were asked for, but the report has %3 page(s)"); // first, last, page count
    QString noPrinterToPrintOn =
        QStringLiteral("Cannot print: no printer is installed; print to a PDF or archive file instead");
    QString printerNotInstalled =
        QStringLiteral("Cannot print: printer \"%1\" is not installed (installed: %2)"); // printer, installed ones
    QString printingNotStarted = QStringLiteral("Cannot start printing on %1"); // printer
    QString printerRefusedPage = QStringLiteral("The printer refused a new page after page %1"); // page
    QString printingNotFinished = QStringLiteral("Printing did not finish");
    // A file that could not be written, and why.
    QString cannotWritePdf = QStringLiteral("Cannot write the PDF file %1: %2"); // file, why
    QString cannotWriteArchive = QStringLiteral("Cannot write the report archive %1: %2"); // file, why
    QString cannotWriteSpreadsheet = QStringLiteral("Cannot write the spreadsheet %1: %2"); // file, why
    QString noSpreadsheet = QStringLiteral("this report cannot be written as a spreadsheet");
    QString becauseFolderMissing = QStringLiteral("the folder %1 does not exist"); // folder
    QString becauseIsFolder = QStringLiteral("it is a folder");
    QString becauseNoPermission = QStringLiteral("there is no permission to write it");
    QString becauseDiskFull = QStringLiteral("the disk is full");
    QString becauseTooLarge = QStringLiteral("the file is too large for the disk");
    QString becauseNotAFile =
        QStringLiteral("it is not a file (a pipe or device), and the archive's page count is written last");
    QString becauseNoPages = QStringLiteral("the report has no pages");
    QString becauseSystem = QStringLiteral("%1"); // the system's own words, for any other cause
};

} // namespace report
