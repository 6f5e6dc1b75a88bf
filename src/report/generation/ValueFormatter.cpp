/*
 * Turns values into text according to their type, an optional display format and the default
 * locale. `format` picks the formatter by the type held in the variant; the typed formatters can
 * also be called directly, and formatDateTime is built from the date and time ones when it has no
 * display format. Locales are created for each call, so a new default locale counts from the next
 * call on. isNumberDateOrTime stands apart and only classifies a value.
 */
#include "report/generation/ValueFormatter.h"

#include <QDateTime>
#include <QRegularExpression>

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

QString datePatternOf(const DateTimeText& dateTimeText)
{
    return dateTimeText.datePattern.isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : dateTimeText.datePattern;
}

QString timePatternOf(const DateTimeText& dateTimeText)
{
    return dateTimeText.timePattern.isEmpty() ? QLocale().timeFormat(QLocale::ShortFormat) : dateTimeText.timePattern;
}

// Bool is not in the list, so it reaches its own case in `format`.
bool isInteger(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The engine's one answer to "is this value a number" (the integer kinds and floating point).
bool isNumber(int typeId)
{
    return isInteger(typeId) || typeId == QMetaType::Double || typeId == QMetaType::Float;
}

} // namespace

QString ValueFormatter::formatNumber(double value, const QString& displayFormat)
{
    // Infinity and not-a-number print as "inf" and "nan", whatever the display format.
    if (!std::isfinite(value))
        return QString::number(value);
    if (!displayFormat.isEmpty()) {
        // Counts the digit places straight after the first point: "#,##0.00" gives 2, and a
        // pattern without a point gives 0. A '#' counts like a '0', so 1.5 with "0.0#" prints two
        // decimals.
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
        // A comma anywhere in the pattern turns grouping on; its position does not matter. The
        // separators printed are the locale's, and its other number options are kept.
        if (displayFormat.contains(QLatin1Char(',')))
            locale.setNumberOptions(locale.numberOptions() & ~QLocale::NumberOptions(QLocale::OmitGroupSeparator));
        else
            locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
        return locale.toString(value, 'f', decimals);
    }
    const QLocale locale = plainLocale();
    // Whole numbers go through an integer, because 15 significant digits would turn the 16 digits
    // of 1234567890123456 into exponent form.
    if (std::floor(value) == value && std::fabs(value) < kExactIntegerLimit)
        return locale.toString(static_cast<qlonglong>(value));
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3.
    return locale.toString(value, 'g', 15);
}

QString ValueFormatter::formatDateTime(const QDateTime& value, const QString& displayFormat,
                                       const DateTimeText& dateTimeText)
{
    if (!value.isValid())
        return QString();
    // A display format is applied before the midnight test, so it can show 00:00.
    if (!displayFormat.isEmpty())
        return QLocale().toString(value, displayFormat);
    if (value.time() == QTime(0, 0))
        return formatDate(value.date(), QString(), dateTimeText);
    return formatDate(value.date(), QString(), dateTimeText) + QLatin1Char(' ')
        + formatTime(value.time(), QString(), dateTimeText);
}

QString ValueFormatter::formatDate(const QDate& value, const QString& displayFormat, const DateTimeText& dateTimeText)
{
    if (!value.isValid())
        return QString();
    // The display format wins, then the report's pattern, then the locale's short format.
    // formatTime follows the same order.
    return QLocale().toString(value, displayFormat.isEmpty() ? datePatternOf(dateTimeText) : displayFormat);
}

QString ValueFormatter::formatTime(const QTime& value, const QString& displayFormat, const DateTimeText& dateTimeText)
{
    if (!value.isValid())
        return QString();
    return QLocale().toString(value, displayFormat.isEmpty() ? timePatternOf(dateTimeText) : displayFormat);
}

QString ValueFormatter::format(const QVariant& value, const QString& displayFormat, const DateTimeText& dateTimeText)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (isInteger(value.typeId())) {
        // Without a display format the value stays a 64-bit integer and keeps its digits;
        // 9007199254740993 as a double would become 9007199254740992.
        if (!displayFormat.isEmpty())
            return formatNumber(value.toDouble(), displayFormat);
        return plainLocale().toString(value.toLongLong());
    }
    if (isNumber(value.typeId()))
        return formatNumber(value.toDouble(), displayFormat);
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime(), displayFormat, dateTimeText);
    case QMetaType::QDate:
        return formatDate(value.toDate(), displayFormat, dateTimeText);
    case QMetaType::QTime:
        return formatTime(value.toTime(), displayFormat, dateTimeText);
    case QMetaType::Bool:
        // These words are fixed and follow neither the locale nor the display format.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

bool ValueFormatter::isNumberDateOrTime(const QVariant& value)
{
    // Only the type counts here, so a null value of a number type still gives true.
    if (isNumber(value.typeId()))
        return true;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return true;
    case QMetaType::QString: {
        // Digits with single points or commas between them match, such as "1.234,56" and also
        // "03.04.2024". "12 kg", "1e5" and ".5" do not. The expression is static, so it is built
        // only once.
        static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+(?:[.,]\\d+)*\\s*$"));
        return number.match(value.toString()).hasMatch();
    }
    default:
        return false;
    }
}

} // namespace report
