/*
 * Converts between numbers and their written form by working on C-locale text and swapping the
 * separators, so the machine's locale plays no part. What format() writes with grouping, parse()
 * can read back, because it skips the thousands separator like any other character it does not
 * use. toInteger() is the strict counterpart, throwing where parse() would skip.
 */
#include "forms/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace forms {

namespace {

QString groupThousands(const QString& digits)
{
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    // The first group takes the one or two digits left over, or three when none are: "1234567"
    // starts with "1" and becomes "1.234.567".
    const qsizetype firstGroup = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    grouped += digits.left(firstGroup);
    for (qsizetype i = firstGroup; i < digits.size(); i += 3) {
        grouped += NumberText::kThousandsSeparator;
        grouped += digits.mid(i, 3);
    }
    return grouped;
}

} // namespace

QString NumberText::format(double value, int decimals, bool separators)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // The sign is left off so that grouping sees digits only; it goes back on at the end.
    const QString plain = QString::number(std::fabs(value), 'f', std::max(0, decimals));
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? plain : plain.left(point);
    QString text = separators ? groupThousands(integerPart) : integerPart;
    if (point >= 0)
        text += kDecimalSeparator + plain.mid(point + 1);
    // Judged on the rounded digits, not on the value: -0.4 with no decimals gives "0", not "-0".
    const bool roundsToZero = std::none_of(plain.cbegin(), plain.cend(),
                                           [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    if (value < 0 && !roundsToZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

double NumberText::parse(const QString& text)
{
    QByteArray number;
    bool hasDigits = false;
    bool hasPoint = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += c.toLatin1();
            hasDigits = true;
        } else if (c == kDecimalSeparator && !hasPoint) {
            // from_chars expects a point, so "1.234,56" is collected as "1234.56"; a second comma
            // is skipped, making "1,2,3" 1.23.
            number += '.';
            hasPoint = true;
        }
    }
    // Covers empty text, a lone "-" and a lone ",".
    if (!hasDigits)
        return 0;
    double magnitude = 0;
    const std::from_chars_result read =
        std::from_chars(number.constData(), number.constData() + number.size(), magnitude);
    // Too many digits for a double: an infinity, which no page number conversion accepts.
    if (read.ec == std::errc::result_out_of_range)
        magnitude = std::numeric_limits<double>::infinity();
    return text.startsWith(QLatin1Char('-')) ? -magnitude : magnitude;
}

QString NumberText::general(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), kDecimalSeparator);
    return text;
}

int NumberText::toInteger(const QString& text)
{
    bool ok = false;
    // Reading 64 bits first lets the range check see values just outside int, such as 2147483648;
    // longer ones already clear ok.
    const qlonglong number = text.toLongLong(&ok, 10);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return static_cast<int>(number);
}

} // namespace forms
