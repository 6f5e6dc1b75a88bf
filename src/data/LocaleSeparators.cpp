/*
 * Scans a locale's short format for the first character outside quotes that is neither letter nor
 * blank: "dd/MM/yyyy" gives "/", "HH:mm" gives ":".
 */
#include "data/LocaleSeparators.h"

#include <QString>

namespace data {

namespace {

QChar firstSeparator(const QString& format, QChar fallback)
{
    bool quoted = false;
    for (const QChar c : format) {
        // A quote only toggles the state and is never returned, so callers can put the result
        // between quotes.
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && !c.isSpace())
            return c;
    }
    return fallback;
}

} // namespace

QChar LocaleSeparators::date(const QLocale& locale)
{
    return firstSeparator(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
}

QChar LocaleSeparators::time(const QLocale& locale)
{
    return firstSeparator(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
}

} // namespace data
