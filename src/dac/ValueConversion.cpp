/*
 * Turns QVariants into the representation a FieldType calls for, in both directions between
 * program and driver. Parameters go through convertParameter and fetched values through
 * fromPlainDriverValue. Both hand the work to convert, which picks a helper by type and reports a
 * misfit as nullopt. The two callers differ in what they make of that: a parameter that does not
 * fit throws DatabaseError, while a fetched value is passed on as it came. The day-count functions
 * stand apart from this path and share dayZero as their origin.
 */
#include "dac/ValueConversion.h"

#include "dac/DatabaseError.h"
#include "dac/NumericValue.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QTime>

#include <cmath>
#include <limits>

namespace dac {

namespace {

constexpr qint64 kMillisecondsPerDay = 86'400'000;
// Doubles hold every whole number up to 2^53 exactly.
constexpr double kExactWholeLimit = 9007199254740992.0;
// About 27,000 years either side of day zero: beyond any date QDate is meant for.
constexpr double kMaxDays = 1e7;

// Day 0 of the day count; day 2 is therefore 1900-01-01.
const QDate& dayZero()
{
    static const QDate date(1899, 12, 30);
    return date;
}

bool isText(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QString || value.metaType().id() == QMetaType::QChar;
}

std::optional<double> toNumber(const QVariant& value)
{
    if (isNumericValue(value))
        return value.toDouble();
    if (isText(value)) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(number))
            return number;
    }
    return std::nullopt;
}

// Whole numbers keep full 64-bit precision when they arrive as integers or as integer text.
std::optional<qint64> toWhole(const QVariant& value)
{
    if (isIntegerValue(value))
        return value.toLongLong();
    // Integer text is parsed directly because a detour through double would lose digits:
    // "9007199254740993" would come back ending in 992. Text such as "5.0" fails this parse and
    // reaches the double path below, which yields 5.
    if (isText(value)) {
        bool ok = false;
        const qint64 whole = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return whole;
    }
    const auto number = toNumber(value);
    // NaN fails the trunc comparison and infinity the limit. The limit itself is excluded because
    // 2^53 + 1 rounds to the same double, so that value no longer identifies one whole number.
    if (number && std::trunc(*number) == *number && std::fabs(*number) < kExactWholeLimit)
        return static_cast<qint64>(*number);
    return std::nullopt;
}

// Trying toWhole first makes 12.0 a qlonglong 12, while 12.5 stays a double. Integer text beyond
// 64 bits also ends up as a double, with a double's precision.
std::optional<QVariant> toDecimal(const QVariant& value)
{
    if (const auto whole = toWhole(value))
        return QVariant::fromValue<qlonglong>(*whole);
    if (const auto number = toNumber(value))
        return QVariant(*number);
    return std::nullopt;
}

// The bounds are checked on the 64-bit value before the narrowing cast, so 128 for an Int8 is
// refused rather than wrapped. The callers' bounds lie within 32 bits, which the cast to int
// relies on.
std::optional<QVariant> toInteger(const QVariant& value, qint64 low, qint64 high)
{
    const auto whole = toWhole(value);
    if (!whole || *whole < low || *whole > high)
        return std::nullopt;
    return QVariant(static_cast<int>(*whole));
}

// Accepts date-times, dates and text; a number is not taken for a day count here and gives
// nullopt.
std::optional<QDateTime> toDateTime(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid())
            return value.toDateTime();
        return std::nullopt;
    case QMetaType::QDate:
        // startOfDay gives the first moment that exists on that date, which in some time zones is
        // later than 00:00 when the clocks change.
        if (value.toDate().isValid())
            return value.toDate().startOfDay();
        return std::nullopt;
    case QMetaType::QString:
        return parseDateTimeText(value.toString());
    default:
        return std::nullopt;
    }
}

// Expects a non-null value, which both callers make sure of. Unknown yields nullopt like a value
// that does not fit, so callers deal with that type beforehand.
std::optional<QVariant> convert(const QVariant& value, FieldType type)
{
    switch (type) {
    case FieldType::Int8:
        return toInteger(value, std::numeric_limits<qint8>::min(), std::numeric_limits<qint8>::max());
    case FieldType::Int16:
        return toInteger(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case FieldType::Int32:
        return toInteger(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case FieldType::Decimal:
        return toDecimal(value);
    case FieldType::Double:
        if (const auto number = toNumber(value))
            return QVariant(*number);
        return std::nullopt;
    case FieldType::DateTime:
        if (const auto dateTime = toDateTime(value))
            return QVariant(*dateTime);
        return std::nullopt;
    case FieldType::Text:
        if (value.metaType().id() == QMetaType::QByteArray)
            return QVariant(QString::fromUtf8(value.toByteArray()));
        // QVariant's own text for a date-time is the ISO form with "T". This branch must precede
        // the general one to give the form with a blank, which parseDateTimeText reads back;
        // milliseconds are dropped.
        if (value.metaType().id() == QMetaType::QDateTime)
            return QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        if (value.canConvert<QString>())
            return QVariant(value.toString());
        return std::nullopt;
    case FieldType::Binary:
        if (value.metaType().id() == QMetaType::QByteArray)
            return value;
        // Mirrors the Text case, which decodes bytes as UTF-8, so text stored as bytes reads back
        // unchanged.
        if (isText(value))
            return QVariant(value.toString().toUtf8());
        return std::nullopt;
    case FieldType::Unknown:
        break;
    }
    return std::nullopt;
}

// Oracle writes a number as text with the session's decimal character, which the NLS settings
// may make a comma ("1234,5"); it never writes group separators there. A lone comma in the
// text of a number column is therefore its decimal point.
QVariant withDecimalPoint(const QVariant& raw, FieldType type)
{
    if (!dac::isNumeric(type) || !isText(raw))
        return raw;
    QString text = raw.toString();
    // "1234,5" becomes "1234.5", but "1,234,5" and "1.234,5" stay as they are because their commas
    // cannot be read as one decimal point. Such text then fails the number parse and is delivered
    // raw.
    if (text.count(u',') != 1 || text.contains(u'.'))
        return raw;
    text.replace(u',', u'.');
    return QVariant(text);
}

// The value as an error message shows it: bytes by their count, text in quotes, other values with
// their type name, as in "3.5 (double)".
QString describe(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QByteArray)
        return QStringLiteral("%1 bytes").arg(value.toByteArray().size());
    if (isText(value))
        return QStringLiteral("'%1'").arg(value.toString());
    if (value.canConvert<QString>())
        return QStringLiteral("%1 (%2)").arg(value.toString(), QString::fromLatin1(value.metaType().name()));
    return QString::fromLatin1(value.metaType().name());
}

} // namespace

FieldType typeOfValue(const QVariant& value)
{
    if (value.isNull())
        return FieldType::Unknown;
    // Floating-point types are settled before the numeric test below; otherwise 3.0 would count as
    // a whole number and be typed Int32.
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Double;
    case QMetaType::QString:
    case QMetaType::QChar:
        return FieldType::Text;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Binary;
    default:
        break;
    }
    if (isNumericValue(value)) {
        const auto whole = toWhole(value);
        // 2147483647 is still an Int32, while 2147483648 becomes a Decimal. The narrower Int8 and
        // Int16 are not chosen from a value.
        const bool fitsInt32 =
            whole && *whole >= std::numeric_limits<qint32>::min() && *whole <= std::numeric_limits<qint32>::max();
        return fitsInt32 ? FieldType::Int32 : FieldType::Decimal;
    }
    return FieldType::Unknown;
}

QVariant convertParameter(const QVariant& value, FieldType type, const QString& parameterName)
{
    // Must come before the Unknown test: typeOfValue returns Unknown for null, and a null
    // parameter would otherwise throw instead of being bound as null.
    if (value.isNull())
        return {};
    if (type == FieldType::Unknown)
        throw DatabaseError({},
                            QStringLiteral("Parameter :%1 cannot take a value of type %2; expected a "
                                           "number, text, a date or bytes")
                                .arg(parameterName, QString::fromLatin1(value.metaType().name())));
    if (auto converted = convert(value, type))
        return *converted;
    throw DatabaseError({},
                        QStringLiteral("Parameter :%1 expects %2 but was given %3")
                            .arg(parameterName, toString(type), describe(value)));
}

// With type Double, the text "1234,5" is rewritten to "1234.5" and delivered as 1234.5. If the
// conversion fails, the caller gets the untouched raw value, not the rewritten text.
QVariant fromPlainDriverValue(const QVariant& raw, FieldType type)
{
    if (raw.isNull())
        return {};
    if (type == FieldType::Unknown)
        return raw;
    // A value the driver delivers in a form the type cannot hold is passed on as it came.
    return convert(withDecimalPoint(raw, type), type).value_or(raw);
}

std::optional<QDateTime> parseDateTimeText(const QString& text)
{
    static const QStringList formats{
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-dd HH:mm"),    QStringLiteral("yyyy-MM-dd"),
        QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm"),
        QStringLiteral("dd/MM/yyyy"),
    };
    const QString trimmed = text.trimmed();
    // A format has to match the whole text, so "2024-03-05 14:30" passes over the forms with
    // seconds and fits the third. Slashed dates put the day first: 03/04/2024 is 3 April. A form
    // without a time gives midnight.
    for (const auto& format : formats) {
        const QDateTime parsed = QDateTime::fromString(trimmed, format);
        if (parsed.isValid())
            return parsed;
    }
    // Takes the forms with "T", including those with a zone suffix such as "Z".
    const QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (iso.isValid())
        return iso;
    return std::nullopt;
}

QDateTime dateTimeFromDays(double days)
{
    // The finite test is needed beside the range test, since a comparison with NaN is false.
    // Together they keep the cast to qint64 within range.
    if (!std::isfinite(days) || std::fabs(days) > kMaxDays)
        return {};
    // Rounding down keeps the fraction between 0 and 1 for negative counts too: -0.25 splits into
    // day -1 and 0.75, which is 1899-12-29 18:00. For 2.125 the parts are day 2 and 10,800,000 ms,
    // giving 1900-01-01 03:00.
    const double wholeDays = std::floor(days);
    auto milliseconds = static_cast<qint64>(std::llround((days - wholeDays) * kMillisecondsPerDay));
    qint64 dayOffset = static_cast<qint64>(wholeDays);
    // Rounding can reach a full day: 0.999999999999 gives 86,400,000 ms, which is no valid QTime.
    // The excess moves to the next day at 00:00.
    if (milliseconds >= kMillisecondsPerDay) {
        milliseconds -= kMillisecondsPerDay;
        ++dayOffset;
    }
    return QDateTime(dayZero().addDays(dayOffset), QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds)));
}

// The inverse of dateTimeFromDays: 1899-12-29 18:00 gives -1 + 0.75 = -0.25. Date and time are
// taken as the QDateTime shows them, without converting between time zones.
double daysFromDateTime(const QDateTime& dateTime)
{
    const auto days = static_cast<double>(dayZero().daysTo(dateTime.date()));
    return days + static_cast<double>(dateTime.time().msecsSinceStartOfDay()) / kMillisecondsPerDay;
}

// The layout follows the given type, not the variant's own. Quotes around text keep the string
// 'NULL' apart from a null value.
QString traceText(const QVariant& value, FieldType type)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (type) {
    case FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FieldType::Binary:
        return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
    case FieldType::Text:
        return QStringLiteral("'%1'").arg(value.toString());
    default:
        return value.toString();
    }
}

} // namespace dac
