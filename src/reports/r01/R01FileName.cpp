/*
 * Joins the report code, the line name with its spaces tidied and the day with single spaces;
 * without line and day the result is plain "R01".
 */
#include "reports/r01/R01FileName.h"

#include <QStringList>

namespace r01 {

QString suggestedFileName(const QString& lineName, const QDate& slaughterDay)
{
    QStringList parts{QStringLiteral("R01")};
    if (!lineName.simplified().isEmpty())
        parts.append(lineName.simplified());
    if (slaughterDay.isValid())
        parts.append(slaughterDay.toString(QStringLiteral("dd-MM-yyyy")));
    return parts.join(QLatin1Char(' '));
}

} // namespace r01
