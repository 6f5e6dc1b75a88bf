#pragma once

#include <QDate>
#include <QString>

namespace r01 {

// What R01's PDF and archive are called: the report, the production line as the window lists
// it and the slaughter date, "R01 Abate Bovinos - Linha 1 30-05-2025" (a date in a file name
// takes dashes, as "/" separates folders). The print dialog adds the folder and the suffix.
QString suggestedFileName(const QString& lineName, const QDate& slaughterDay);

} // namespace r01
