#include "data/TimeOfDayFormat.h"

#include "data/LocaleSeparators.h"

namespace r01 {

QString TimeOfDayFormat::pattern(const QLocale& locale)
{
    const QString separator = QLatin1Char('\'') + QString(LocaleSeparators::time(locale)) + QLatin1Char('\'');
    return QStringLiteral("HH") + separator + QStringLiteral("mm") + separator + QStringLiteral("ss");
}

} // namespace r01
