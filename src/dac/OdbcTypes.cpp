/*
 * Translates between ODBC and dac in both directions: a result column's type code becomes an
 * Oracle type name, and a parameter value becomes one the driver can bind. Both functions depend
 * on their arguments alone and keep no state.
 */
#include "dac/OdbcTypes.h"

#include <QSqlField>

#include <limits>

namespace dac {

namespace {

// QODBC's way of writing a column size or decimal digits of 0.
constexpr int kQodbcZero = -1;

// With no scale given, Oracle takes NUMBER(p) as a whole number of p digits.
QString numberOfPrecision(int precision)
{
    return QStringLiteral("NUMBER(%1)").arg(precision);
}

// Length 12 with precision 2 gives NUMBER(12,2); length 10 with precision -1 gives NUMBER(10,0).
// The size is tested first, since a scale means nothing without it.
QString decimalType(const QSqlField& field)
{
    const int precision = field.length();
    if (precision <= 0)
        return QStringLiteral("NUMBER");
    const int scale = field.precision() == kQodbcZero ? 0 : field.precision();
    return QStringLiteral("NUMBER(%1,%2)").arg(precision).arg(scale);
}

} // namespace

QString declaredTypeOfOdbcField(const QSqlField& field)
{
    switch (field.typeID()) {
    case odbc::kNumeric:
    case odbc::kDecimal:
        return decimalType(field);
    case odbc::kBit:
        return numberOfPrecision(1);
    case odbc::kTinyInt:
        return numberOfPrecision(3);
    case odbc::kSmallInt:
        return numberOfPrecision(5);
    case odbc::kInteger:
        return numberOfPrecision(10);
    case odbc::kBigInt:
        // The largest 64-bit signed value, 9223372036854775807, has 19 digits.
        return numberOfPrecision(19);
    case odbc::kFloat:
    case odbc::kReal:
    case odbc::kDouble:
        return QStringLiteral("FLOAT");
    case odbc::kDate:
    case odbc::kTypeDate:
    case odbc::kTimestamp:
    case odbc::kTypeTimestamp:
        return QStringLiteral("DATE");
    case odbc::kChar:
    case odbc::kVarChar:
    case odbc::kWChar:
    case odbc::kWVarChar:
    case odbc::kGuid:
        return QStringLiteral("VARCHAR2");
    case odbc::kLongVarChar:
    case odbc::kWLongVarChar:
        return QStringLiteral("CLOB");
    case odbc::kBinary:
    case odbc::kVarBinary:
        return QStringLiteral("RAW");
    case odbc::kLongVarBinary:
        return QStringLiteral("BLOB");
    default:
        return {};
    }
}

QVariant toOdbcParameterValue(const QVariant& value, FieldType type)
{
    // A Decimal held as a double or as text is not a LongLong and passes through unchanged.
    if (type != FieldType::Decimal || value.metaType().id() != QMetaType::LongLong)
        return value;
    const qlonglong whole = value.toLongLong();
    // Both limits are included: 2147483647 goes as int, 2147483648 as the text "2147483648".
    if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
        return QVariant(static_cast<int>(whole));
    return QVariant(QString::number(whole));
}

} // namespace dac
