#pragma once

#include <QString>

namespace report {

// The viewer's status line, in English unless a program gives its own (ReportViewer::
// setStatusTexts). Numbers and the error go in through QString::arg, in the order noted.
struct ViewerStatusTexts {
    QString generatingPage = QStringLiteral("Generating page %1..."); // page
    QString generatingForPrint = QStringLiteral("Generating the report for printing...");
    QString failed = QStringLiteral("Error generating page %1: %2"); // page, error
    QString noPages = QStringLiteral("The report has no pages");
    QString page = QStringLiteral("Page %1 of %2"); // page, count
    QString pageCancelled = QStringLiteral("Page %1 of %2 (generation cancelled)"); // page, count
    QString fileWritten = QStringLiteral("Written to %1"); // file
};

} // namespace report
