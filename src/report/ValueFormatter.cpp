/*
 * Turns a QVariant into the text a reader sees, in the conventions of the default QLocale. The
 * variant's type picks the path in format(): fractional values, and integers that come with a
 * display format, go to the number formatter, and date-times to their own formatter. Nothing is
 * kept between calls, so a changed default locale shows in the next one.
 */
#include "report/ValueFormatter.h"

#include <QDateTime>

#include <cmath>

namespace report {

namespace {

// Integers of doubles print exactly up to 2^53.
constexpr double kExactIntegerLimit = 9007199254740992.0;

QLocale plainLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace

QString ValueFormatter::formatNumber(double value, const QString& displayFormat)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // A number's format yields two things: the run of 0 or # right after the first point sets the
    // decimals, and a comma anywhere turns grouping on. With "#,##0.00", 1234.5 becomes 1,234.50
    // in a US English locale; "0.0 kg" gives one decimal and the unit is not printed.
    if (!displayFormat.isEmpty()) {
        const qsizetype point = displayFormat.indexOf(QLatin1Char('.'));
        int decimals = 0;
        if (point >= 0) {
            for (qsizetype i = point + 1; i < displayFormat.size(); ++i) {
                const QChar c = displayFormat.at(i);
                if (c == QLatin1Char('0') || c == QLatin1Char('#'))
                    ++decimals;
                else
                    break;
            }
        }
        QLocale locale;
        if (displayFormat.contains(QLatin1Char(',')))
            locale.setNumberOptions(locale.numberOptions() & ~QLocale::NumberOptions(QLocale::OmitGroupSeparator));
        else
            locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
        return locale.toString(value, 'f', decimals);
    }
    const QLocale locale = plainLocale();
    // Whole values go through qlonglong because 'g' with 15 digits would print 1234567890123456 in
    // exponent form.
    if (std::floor(value) == value && std::fabs(value) < kExactIntegerLimit)
        return locale.toString(static_cast<qlonglong>(value));
    return locale.toString(value, 'g', 15);
}

QString ValueFormatter::formatDateTime(const QDateTime& value, const QString& displayFormat)
{
    if (!value.isValid())
        return QString();
    if (!displayFormat.isEmpty())
        return QLocale().toString(value, displayFormat);
    // Without a format, midnight counts as "no time given", so a value that falls exactly on 00:00
    // shows its date alone.
    if (value.time() == QTime(0, 0))
        return QLocale().toString(value.date(), QLocale::ShortFormat);
    return QLocale().toString(value, QLocale::ShortFormat);
}

QString ValueFormatter::format(const QVariant& value, const QString& displayFormat)
{
    // Invalid and null variants become empty text here, before a conversion could turn them into 0
    // or False.
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime(), displayFormat);
    case QMetaType::QDate:
        return displayFormat.isEmpty() ? QLocale().toString(value.toDate(), QLocale::ShortFormat)
                                       : QLocale().toString(value.toDate(), displayFormat);
    case QMetaType::QTime:
        return displayFormat.isEmpty() ? QLocale().toString(value.toTime(), QLocale::ShortFormat)
                                       : QLocale().toString(value.toTime(), displayFormat);
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(value.toDouble(), displayFormat);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        if (!displayFormat.isEmpty())
            return formatNumber(value.toDouble(), displayFormat);
        return plainLocale().toString(value.toLongLong());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

}  // namespace report
