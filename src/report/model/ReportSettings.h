#pragma once

#include "report/model/DateTimeText.h"
#include "report/model/OutputIdentity.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace report {

enum class NoDataBehavior {
    BlankPage, // a report without rows is one empty page
    NoPages,
};

// Page and output settings of a report. Lengths are in millimetres. A child report carries its
// own copy but prints inside its parent's pages, so only the main report's settings shape pages.
struct ReportSettings {
    QPageSize paper = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    QString documentName = QStringLiteral("Report"); // PDF title, print job name
    QString documentAuthor; // who the PDF names as its author; empty names nobody

    NoDataBehavior noData = NoDataBehavior::BlankPage;
    bool showPrintDialog = true;

    bool allowPrintToFile = true;
    QString printFileType = QStringLiteral("PDF");
    QString printFileName = defaultPdfFileName();
    bool allowPrintToArchive = true;
    QString archiveFileName = defaultArchiveFileName();
    // What the report's files are called when the program knows what they hold (the report and
    // its parameters): a name without folder or suffix that the print dialog offers for the PDF
    // and the archive alike. Empty keeps the names of printFileName and archiveFileName.
    QString suggestedFileName;
    // The creator PDFs name and the mark archives start with; neutral unless a program sets its own.
    OutputIdentity identity;

    // Dates and times of items without a display format (data texts, memos, system variables).
    DateTimeText dateTimeText;

    // The paper as it lies: width and height swapped for landscape.
    QSizeF pageSize() const;
    // The area inside the margins, from the paper's top-left corner.
    QRectF printableRect() const;

    // "Report.pdf" and "ReportArchive.raf" in the user's documents folder.
    static QString defaultPdfFileName();
    static QString defaultArchiveFileName();
};

} // namespace report
