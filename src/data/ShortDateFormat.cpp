/*
 * Converts dates to and from text through one format shared by the whole process. That format is
 * translated into a Qt pattern at each call, so a change by set() or another locale takes effect
 * at once. Writing and reading use different patterns, because reading is more lenient about the
 * number of digits.
 */
#include "data/ShortDateFormat.h"

#include "data/LocaleSeparators.h"

namespace data {

namespace {

// A static inside a function is initialised on first use, so the format is ready even for code
// that runs during static initialisation.
QString& currentFormat()
{
    static QString format = QLatin1String(ShortDateFormat::kModuleFormat);
    return format;
}

enum class Purpose { Writing, Reading };

// "d", "m" and "y" runs become Qt's "d", "M" and "y"; anything else is literal text. For
// reading, "dd" and "mm" relax to "d" and "M", which accept one or two digits.
QString toQtPattern(const QString& format, const QLocale& locale, Purpose purpose)
{
    // For "dd/mm/yyyy" and a "/" locale, writing gives dd'/'MM'/'yyyy and reading gives
    // d'/'M'/'yyyy.
    QString pattern;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i).toLower();
        qsizetype run = 1;
        // Case is ignored, so "DD/MM/YYYY" means the same as "dd/mm/yyyy".
        while (i + run < format.size() && format.at(i + run).toLower() == c)
            ++run;
        if (c == QLatin1Char('d') || c == QLatin1Char('m')) {
            const QChar qtLetter = c == QLatin1Char('d') ? QLatin1Char('d') : QLatin1Char('M');
            pattern += QString(purpose == Purpose::Reading ? qsizetype(1) : run, qtLetter);
        } else if (c == QLatin1Char('y')) {
            pattern += QString(run, QLatin1Char('y'));
        } else if (c == QLatin1Char('/')) {
            for (qsizetype k = 0; k < run; ++k)
                pattern += QLatin1Char('\'') + QString(LocaleSeparators::date(locale)) + QLatin1Char('\'');
        } else {
            QString literal = format.mid(i, run);
            // Quoting keeps Qt from reading other letters as date fields; a quote within the
            // literal must be doubled.
            pattern += QLatin1Char('\'') + literal.replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
        }
        i += run;
    }
    return pattern;
}

} // namespace

void ShortDateFormat::set(const QString& format)
{
    currentFormat() = format;
}

QString ShortDateFormat::format()
{
    return currentFormat();
}

QString ShortDateFormat::pattern(const QLocale& locale)
{
    if (currentFormat().isEmpty())
        return locale.dateFormat(QLocale::ShortFormat);
    return toQtPattern(currentFormat(), locale, Purpose::Writing);
}

QString ShortDateFormat::toText(const QDate& date, const QLocale& locale)
{
    // An invalid date becomes empty text instead of reaching the locale.
    if (!date.isValid())
        return {};
    return locale.toString(date, pattern(locale));
}

QDate ShortDateFormat::fromText(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (currentFormat().isEmpty())
        return locale.toDate(trimmed, QLocale::ShortFormat);
    // Both "5/3/2024" and "05/03/2024" are read as 5 March 2024 where the separator is "/".
    return locale.toDate(trimmed, toQtPattern(currentFormat(), locale, Purpose::Reading));
}

} // namespace data
