/*
 * Builds the document title from the parts that are present and writes it, with the author and the
 * suggested file name, into the report settings.
 */
#include "reports/r01/R01DocumentName.h"

#include "reports/r01/R01FileName.h"
#include "reports/r01/R01LayoutV6.h"
#include "reports/r01/R01LayoutV8.h"

#include "report/model/ReportSettings.h"

#include <QStringList>

namespace r01 {

QString documentTitle(R01Version version, const QString& lineName, const QDate& slaughterDay)
{
    // This part is always there, so the title is never empty; a version other than V8 takes
    // version 6's title.
    QStringList parts{QStringLiteral("R01 - ")
                      + (version == R01Version::V8 ? R01LayoutV8::title() : R01LayoutV6::title())};
    // A name of nothing but spaces counts as missing, and runs of spaces inside a name shrink to
    // one.
    if (!lineName.simplified().isEmpty())
        parts.append(lineName.simplified());
    if (slaughterDay.isValid())
        parts.append(slaughterDay.toString(QStringLiteral("dd/MM/yyyy")));
    return parts.join(QStringLiteral(" – "));
}

void nameRunDocuments(report::ReportSettings& settings, R01Version version, const QString& lineName,
                      const QDate& slaughterDay, const QString& user)
{
    settings.documentName = documentTitle(version, lineName, slaughterDay);
    settings.documentAuthor = user.trimmed();
    settings.suggestedFileName = suggestedFileName(lineName, slaughterDay);
}

} // namespace r01
