#pragma once

#include "report/model/ReportSettings.h"
#include "report/widgets/PrintDialogTexts.h"

#include <QString>

namespace report {

// A spreadsheet holds the report's rows rather than its pages: a program that can write one
// hands ReportPrinter its writer, and the dialog offers it then only.
enum class PrintDestination { Printer, PdfFile, ArchiveFile, SpreadsheetFile };

enum class PrintRange { All, CurrentPage, FromTo };

// Pages to print, 1-based and inclusive.
struct PageSpan {
    int first = 1;
    int last = 0;

    bool isEmpty() const { return last < first; }
    int count() const { return isEmpty() ? 0 : last - first + 1; }
    bool operator==(const PageSpan&) const = default;
};

// What the user chose in the print dialog; drives the printer, PDF and archive devices.
struct PrintDialogResult {
    PrintDestination destination = PrintDestination::Printer;
    QString printerName; // empty: the system's default printer
    PrintRange range = PrintRange::All;
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    QString filePath; // the PDF, archive or spreadsheet file; unused for a printer

    // The choice the dialog starts with for a report: the default printer, every page, one
    // copy, and the file the settings name for the destination.
    static PrintDialogResult defaultsFor(const ReportSettings& settings);

    // The pages of a document of `pageCount` pages this choice prints while the viewer shows
    // `currentPage`. A from-to range is cut to the pages that exist; throws ReportError, in
    // `texts`, when none of the asked pages exists.
    PageSpan pages(int currentPage, int pageCount, const PrintDialogTexts& texts = {}) const;

    // Empty when the choice can be carried out, otherwise what is wrong with it, in `texts`.
    QString validate(const PrintDialogTexts& texts = {}) const;

    bool operator==(const PrintDialogResult&) const = default;
};

} // namespace report
