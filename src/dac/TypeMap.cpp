/*
 * Decides which FieldType a column gets, from its declared type text or from a sample value.
 * mapDeclaredType() normalises the text, splits the name from the arguments and sends number types
 * through parseNumberArguments() to mapNumber(), which walks a table of rules.
 * declaredTypeOfOciField() supplies such text from a driver's field description, in the spelling
 * that mapDeclaredType() reads. Text or values that settle nothing give Unknown.
 */
#include "dac/TypeMap.h"

#include "dac/NumericValue.h"

#include <QSqlField>
#include <QStringList>

namespace dac {

namespace {

constexpr int kMaxShortPrecision = 18;
constexpr int kMaxShortScale = 4;
constexpr int kOciOpenScale = -127;
constexpr int kOciOpenPrecisionLength = 38;

struct Range {
    int low;
    int high;
};

bool passes(const std::optional<int>& value, Range range)
{
    // An open bound fits every range, which is how a plain NUMBER, with neither precision nor
    // scale, meets the LongDecimal rule and becomes Double.
    return !value || (*value >= range.low && *value <= range.high);
}

struct NumberRule {
    NumberCategory category;
    Range precision;
    Range scale;
    FieldType result;
};

// The first rule that fits wins. NUMBER(8) is ShortDecimal with scale 0 and gives Int32;
// NUMBER(20,2) is LongDecimal and gives Double.
constexpr NumberRule kNumberRules[] = {
    {NumberCategory::LongDecimal, {0, 38}, {1, 38}, FieldType::Double},
    {NumberCategory::ShortDecimal, {0, 2}, {0, 0}, FieldType::Int8},
    {NumberCategory::ShortDecimal, {3, 4}, {0, 0}, FieldType::Int16},
    {NumberCategory::ShortDecimal, {5, 8}, {0, 0}, FieldType::Int32},
};

std::optional<int> parseBound(const QString& text, bool* ok)
{
    const QString trimmed = text.trimmed();
    // The star leaves *ok untouched, so the caller has to set it to true beforehand.
    if (trimmed == u'*')
        return std::nullopt;
    return trimmed.toInt(ok);
}

// NUMBER arguments: "" (open), "(p)", "(p,s)", "(*,s)". Returns false on anything else.
bool parseNumberArguments(const QString& arguments, NumberSpec* spec)
{
    if (arguments.isEmpty()) {
        *spec = {};
        return true;
    }
    if (!arguments.startsWith(u'(') || !arguments.endsWith(u')'))
        return false;
    const QStringList parts = arguments.mid(1, arguments.size() - 2).split(u',');
    if (parts.size() > 2)
        return false;
    bool ok = true;
    spec->precision = parseBound(parts.at(0), &ok);
    if (!ok)
        return false;
    // NUMBER(p) has scale 0; NUMBER(*) leaves both open.
    spec->scale = spec->precision ? std::optional<int>(0) : std::nullopt;
    if (parts.size() == 2) {
        // The scale must be a number once it is written: (*,0) is accepted, (10,*) is not.
        spec->scale = parseBound(parts.at(1), &ok);
        if (!ok || !spec->scale)
            return false;
    }
    return true;
}

bool isOneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

} // namespace

NumberCategory numberCategory(const NumberSpec& spec)
{
    // Both bounds must be known and within the limits for ShortDecimal; one open bound is enough
    // to make the number LongDecimal.
    const bool shortPrecision = spec.precision && *spec.precision <= kMaxShortPrecision;
    const bool shortScale = spec.scale && *spec.scale >= 0 && *spec.scale <= kMaxShortScale;
    return shortPrecision && shortScale ? NumberCategory::ShortDecimal : NumberCategory::LongDecimal;
}

FieldType mapNumber(const NumberSpec& spec)
{
    // A negative scale is how the server says "open".
    NumberSpec effective = spec;
    // The reset has to precede the category: NUMBER(5,-2) then has an open scale, counts as
    // LongDecimal and becomes Double.
    if (effective.scale && *effective.scale < 0)
        effective.scale.reset();
    const NumberCategory category = numberCategory(effective);
    for (const auto& rule : kNumberRules) {
        if (rule.category == category && passes(effective.precision, rule.precision)
            && passes(effective.scale, rule.scale))
            return rule.result;
    }
    // Reached by NUMBER(10) and NUMBER(10,2), which are ShortDecimal but fit none of its rules,
    // and by NUMBER(*,0), whose scale 0 lies below the LongDecimal range.
    return FieldType::Decimal;
}

FieldType mapDeclaredType(const QString& declaredType)
{
    // Collapsing inner white space lets names of two words, such as LONG RAW, compare equal
    // however they were spaced.
    const QString declared = declaredType.simplified().toUpper();
    if (declared.isEmpty())
        return FieldType::Unknown;
    // The name ends at the first parenthesis, so TIMESTAMP(6) WITH TIME ZONE is looked up as
    // TIMESTAMP; the rest matters for the number types alone.
    const qsizetype paren = declared.indexOf(u'(');
    const QString name = (paren < 0 ? declared : declared.left(paren)).trimmed();
    QString arguments = paren < 0 ? QString() : declared.mid(paren);
    arguments.remove(u' ');

    if (isOneOf(name, {"NUMBER", "NUMERIC", "DECIMAL", "DEC"})) {
        NumberSpec spec;
        return parseNumberArguments(arguments, &spec) ? mapNumber(spec) : FieldType::Unknown;
    }
    // Oracle's integer names are NUMBER(*,0).
    if (isOneOf(name, {"INTEGER", "INT", "SMALLINT"}))
        return mapNumber({std::nullopt, 0});
    if (isOneOf(name, {"FLOAT", "REAL", "DOUBLE PRECISION", "BINARY_FLOAT", "BINARY_DOUBLE"}))
        return FieldType::Double;
    // The prefix test also takes in a TIMESTAMP WITH TIME ZONE that has no parenthesis to cut it
    // short.
    if (name == QLatin1String("DATE") || name.startsWith(QLatin1String("TIMESTAMP")))
        return FieldType::DateTime;
    if (isOneOf(name, {"BLOB", "RAW", "LONG RAW", "BFILE"}))
        return FieldType::Binary;
    if (isOneOf(name,
                {"VARCHAR2", "VARCHAR", "NVARCHAR2", "CHAR", "NCHAR", "CHARACTER", "CLOB", "NCLOB", "LONG", "ROWID",
                 "UROWID"}))
        return FieldType::Text;
    return FieldType::Unknown;
}

FieldType typeOfRuntimeValue(const QVariant& raw)
{
    if (raw.isNull())
        return FieldType::Unknown;
    // Whatever isNumericValue() accepts becomes Double, whole numbers included; the switch sees
    // the remaining types.
    if (isNumericValue(raw))
        return FieldType::Double;
    switch (raw.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return FieldType::Text;
    case QMetaType::QByteArray:
        return FieldType::Binary;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    default:
        return FieldType::Unknown;
    }
}

QString declaredTypeOfOciField(const QSqlField& field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        // QSqlField calls the total number of digits length and the digits after the point
        // precision, hence the crossed names.
        const int precision = field.length();
        const int scale = field.precision();
        if (scale == kOciOpenScale)
            // FLOAT is described with its binary precision; an open NUMBER with 0 (shown as 38).
            return precision == kOciOpenPrecisionLength || precision <= 0 ? QStringLiteral("NUMBER")
                                                                          : QStringLiteral("FLOAT");
        // Here the scale is known but the precision is not: scale 2 gives NUMBER(*,2), which
        // mapDeclaredType() turns into Double.
        if (precision <= 0)
            return QStringLiteral("NUMBER(*,%1)").arg(scale);
        return QStringLiteral("NUMBER(%1,%2)").arg(precision).arg(scale);
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // One name is enough for both types, since DATE and TIMESTAMP map to the same DateTime.
        return QStringLiteral("DATE");
    case QMetaType::QByteArray:
        return QStringLiteral("BLOB");
    case QMetaType::QString:
        return QStringLiteral("VARCHAR2");
    default:
        // Empty text makes mapDeclaredType() answer Unknown.
        return {};
    }
}

} // namespace dac
