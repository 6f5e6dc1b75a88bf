#pragma once

#include "reports/r01/R01Version.h"

#include <QDate>
#include <QString>

namespace report {
struct ReportSettings;
}

namespace r01 {

// The title a report of the version carries in its files and print jobs: "R01 - " and the
// page's title, then the production line as the window lists it and the slaughter day, each
// after a dash: "R01 - Monitoramento de Recebimento de Animais - Etapa Curral – Linha 1 –
// 30/05/2025". A missing line or day is left out.
QString documentTitle(R01Version version, const QString& lineName = {}, const QDate& slaughterDay = {});

// Names what a run writes: the title (documentTitle) a PDF and a print job carry, the user the
// PDF and the spreadsheet name as their author, and the file name the print dialog offers
// (suggestedFileName).
void nameRunDocuments(report::ReportSettings& settings, R01Version version, const QString& lineName,
                      const QDate& slaughterDay, const QString& user);

} // namespace r01
