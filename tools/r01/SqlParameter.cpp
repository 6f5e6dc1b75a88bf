/*
 * Splits one NAME=VALUE argument into a parameter name, a value and the type it binds as. The type
 * is chosen from the value's form, trying date, then number, then text.
 */
#include "r01/SqlParameter.h"

#include "r01/ToolError.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace r01tool {

namespace {

const QLatin1String kDatePrefix("date:");

QDateTime parseDate(const QString& text, const QString& argument)
{
    // The whole text must fit a format, so a text with a time fails the first and is tried with
    // the second. A date alone means midnight.
    for (const char* format : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
        if (parsed.isValid())
            return parsed;
    }
    throw UsageError(
        QStringLiteral("--param %1: expected a date as date:YYYY-MM-DD or date:YYYY-MM-DD HH:MM:SS, found \"%2\"")
            .arg(argument, text));
}

bool isIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return pattern.match(name).hasMatch();
}

} // namespace

SqlParameter SqlParameter::parse(const QString& argument)
{
    // Splits at the first "=", so the value may contain more: "X=a=b" gives X the text "a=b".
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0)
        throw UsageError(
            QStringLiteral("--param \"%1\": expected NAME=VALUE, found no \"=\" and so no value").arg(argument));
    SqlParameter parameter;
    parameter.name = argument.left(equals);
    // One leading colon is accepted, so ":ID=5" and "ID=5" are the same.
    if (parameter.name.startsWith(QLatin1Char(':')))
        parameter.name.remove(0, 1);
    if (!isIdentifier(parameter.name))
        throw UsageError(QStringLiteral("--param \"%1\": expected a parameter name before \"=\"").arg(argument));
    const QString text = argument.mid(equals + 1);

    // The prefix commits to a date: a malformed one throws instead of being bound as text.
    if (text.startsWith(kDatePrefix)) {
        parameter.value = parseDate(text.mid(kDatePrefix.size()), argument);
        parameter.type = dac::FieldType::DateTime;
        return parameter;
    }
    bool isNumber = false;
    const double number = QLocale::c().toDouble(text, &isNumber);
    // "007" binds as the number 7, while "nan", "inf" and an empty value go on to be text.
    if (isNumber && std::isfinite(number)) {
        parameter.value = number;
        parameter.type = dac::FieldType::Double;
        return parameter;
    }
    parameter.value = text;
    parameter.type = dac::FieldType::Text;
    return parameter;
}

} // namespace r01tool
