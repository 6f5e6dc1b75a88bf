/*
 * Converts the held value to a number, text, date-time or bytes, choosing by what the variant
 * actually holds and not by the field's declared type. Each conversion deals with null first.
 * asInt falls back on asDouble, which sends dates through asDateTime. The numeric and date
 * conversions put asString's text into their errors, so asString must not call them in turn.
 */
#include "dac/Field.h"

#include "dac/DatabaseError.h"
#include "dac/ValueConversion.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace dac {

namespace {

bool holdsText(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QString;
}

bool holdsDate(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate;
}

} // namespace

double Field::asDouble() const
{
    if (isNull())
        return 0.0;
    if (holdsDate(value_))
        return daysFromDateTime(asDateTime());
    bool ok = false;
    const double number = holdsText(value_) ? value_.toString().trimmed().toDouble(&ok) : value_.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw DatabaseError({}, QStringLiteral("Field %1: %2 is not a number").arg(name_, asString()));
    return number;
}

qint32 Field::asInt() const
{
    if (isNull())
        return 0;
    bool ok = false;
    // A double skips the whole-number path and is rounded below, halves away from zero: 2.5 gives
    // 3, -2.5 gives -3. Text such as "12.6" fails toLongLong and takes the same way, giving 13.
    const qlonglong whole = value_.metaType().id() == QMetaType::Double ? 0 : value_.toLongLong(&ok);
    if (ok && whole >= std::numeric_limits<qint32>::min() && whole <= std::numeric_limits<qint32>::max())
        return static_cast<qint32>(whole);
    const double rounded = std::round(asDouble());
    // The range is tested after rounding and before the cast, which would be undefined for a value
    // that does not fit: 2147483647.4 passes, 2147483647.5 throws.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        throw DatabaseError({}, QStringLiteral("Field %1: %2 does not fit a 32-bit integer").arg(name_, asString()));
    return static_cast<qint32>(rounded);
}

QString Field::asString() const
{
    if (isNull())
        return {};
    if (holdsDate(value_)) {
        const QDateTime dateTime = value_.toDateTime();
        // Midnight shows as the date alone, as the module's short date format has it.
        if (dateTime.time() == QTime(0, 0))
            return dateTime.toString(QStringLiteral("dd/MM/yyyy"));
        return dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    switch (value_.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // The default locale supplies the decimal separator; thousands are not grouped.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // Plain decimal notation with the fewest digits that read back as the same number:
        // 2000000, never "2e+06"; 0.00001, never "1e-05".
        return locale.toString(value_.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::QByteArray:
        // Latin-1 maps each byte to one character, so no byte is lost or merged.
        return QString::fromLatin1(value_.toByteArray());
    default:
        return value_.toString();
    }
}

QDateTime Field::asDateTime() const
{
    if (isNull())
        return {};
    if (holdsDate(value_))
        return value_.toDateTime();
    if (holdsText(value_)) {
        if (const auto parsed = parseDateTimeText(value_.toString()))
            return *parsed;
    } else {
        // A number is taken as a count of days; one that gives no valid date-time falls through to
        // the error below, as unreadable text does.
        bool ok = false;
        const double days = value_.toDouble(&ok);
        const QDateTime dateTime = ok ? dateTimeFromDays(days) : QDateTime();
        if (dateTime.isValid())
            return dateTime;
    }
    throw DatabaseError({}, QStringLiteral("Field %1: %2 is not a date").arg(name_, asString()));
}

QByteArray Field::asBytes() const
{
    if (isNull())
        return {};
    if (value_.metaType().id() == QMetaType::QByteArray)
        return value_.toByteArray();
    return asString().toUtf8();
}

} // namespace dac
