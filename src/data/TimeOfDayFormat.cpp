/*
 * Builds a Qt time pattern from fixed fields and the locale's separator, quoted as literal text:
 * HH':'mm':'ss.
 */
#include "data/TimeOfDayFormat.h"

#include "data/LocaleSeparators.h"

namespace data {

QString TimeOfDayFormat::pattern(const QLocale& locale)
{
    const QString separator = QLatin1Char('\'') + QString(LocaleSeparators::time(locale)) + QLatin1Char('\'');
    return QStringLiteral("HH") + separator + QStringLiteral("mm") + separator + QStringLiteral("ss");
}

} // namespace data
