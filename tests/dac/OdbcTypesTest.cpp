/*
 * Checks, with no database involved, three conversions at the ODBC boundary: a driver's column
 * description into an Oracle declaration and from there into a field type, a driver's raw value
 * into a value of that type, and a parameter value into the form it is bound in. Each conversion
 * has a case struct, a printer, a parameterized fixture and a table of rows. The tests share no
 * state, since a case builds its input from its own row, so rows can be added or moved freely.
 */
#include "dac/OdbcTypes.h"
#include "dac/TypeMap.h"
#include "dac/ValueConversion.h"

#include <QSqlField>

#include <gtest/gtest.h>

namespace dac {
namespace {

// A column as QODBC describes it: SQL type code, column size and decimal digits, each 0
// already written as -1 the way qMakeFieldInfo does.
struct OdbcColumnCase {
    const char* label;
    int sqlType;
    // -1 means the driver gave no size; a decimal without one is declared as plain NUMBER, which
    // maps to Double.
    int length;
    // Digits after the decimal point, not the total: NUMBER(10,2) has length 10 and precision 2.
    // With a known length, -1 reads as scale 0, so 9 and -1 give NUMBER(9,0).
    int precision;
    // An empty text says the type code settles nothing; the type map then answers Unknown and the
    // choice is left to the value.
    const char* declared;
    FieldType delivered;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const OdbcColumnCase& c, std::ostream* os)
{
    *os << c.label;
}

class OdbcColumnType : public ::testing::TestWithParam<OdbcColumnCase> {};

// Checks the text between the two steps as well as the final type, so a failure shows whether the
// declaration or the type map is at fault.
TEST_P(OdbcColumnType, BecomesTheOracleTypeTheConnectionMapApplies)
{
    const auto& c = GetParam();
    QSqlField field(QStringLiteral("C"));
    field.setSqlType(c.sqlType);
    field.setLength(c.length);
    field.setPrecision(c.precision);
    const QString declared = declaredTypeOfOdbcField(field);
    EXPECT_EQ(declared, QString::fromUtf8(c.declared));
    // Takes the text just produced, not the expected one, so the two functions are tested as the
    // chain a real column goes through.
    EXPECT_EQ(mapDeclaredType(declared), c.delivered);
}

// The decimal rows sit at the limits of the map: 2 digits give Int8, 3 and 4 Int16, 5 and 8 Int32,
// 9 and more Decimal. A scale changes the choice: (10,2) stays Decimal while (15,6) becomes
// Double. A scale of -127 is not taken for a missing one: it is kept in the declaration and leads
// to Double, where 38 digits with -1 lead to Decimal.
INSTANTIATE_TEST_SUITE_P(
    Qodbc, OdbcColumnType,
    ::testing::Values(
        OdbcColumnCase{"NUMBER(2) as DECIMAL", odbc::kDecimal, 2, -1, "NUMBER(2,0)", FieldType::Int8},
        OdbcColumnCase{"NUMBER(3)", odbc::kDecimal, 3, -1, "NUMBER(3,0)", FieldType::Int16},
        OdbcColumnCase{"NUMBER(4) as NUMERIC", odbc::kNumeric, 4, -1, "NUMBER(4,0)", FieldType::Int16},
        OdbcColumnCase{"NUMBER(5)", odbc::kDecimal, 5, -1, "NUMBER(5,0)", FieldType::Int32},
        OdbcColumnCase{"NUMBER(8)", odbc::kDecimal, 8, -1, "NUMBER(8,0)", FieldType::Int32},
        OdbcColumnCase{"NUMBER(9)", odbc::kDecimal, 9, -1, "NUMBER(9,0)", FieldType::Decimal},
        OdbcColumnCase{"NUMBER(12)", odbc::kDecimal, 12, -1, "NUMBER(12,0)", FieldType::Decimal},
        OdbcColumnCase{"NUMBER(10,2)", odbc::kDecimal, 10, 2, "NUMBER(10,2)", FieldType::Decimal},
        OdbcColumnCase{"NUMBER(15,6)", odbc::kDecimal, 15, 6, "NUMBER(15,6)", FieldType::Double},
        OdbcColumnCase{"NUMBER(20,6)", odbc::kNumeric, 20, 6, "NUMBER(20,6)", FieldType::Double},
        OdbcColumnCase{"NUMBER(38) or open as (38,0)", odbc::kDecimal, 38, -1, "NUMBER(38,0)", FieldType::Decimal},
        OdbcColumnCase{"decimal without size", odbc::kDecimal, -1, -1, "NUMBER", FieldType::Double},
        OdbcColumnCase{"driver's open scale", odbc::kDecimal, 38, -127, "NUMBER(38,-127)", FieldType::Double},
        OdbcColumnCase{"open NUMBER as DOUBLE", odbc::kDouble, 15, -1, "FLOAT", FieldType::Double},
        OdbcColumnCase{"FLOAT", odbc::kFloat, 53, -1, "FLOAT", FieldType::Double},
        OdbcColumnCase{"BINARY_FLOAT", odbc::kReal, 7, -1, "FLOAT", FieldType::Double},
        OdbcColumnCase{"BIT", odbc::kBit, 1, -1, "NUMBER(1)", FieldType::Int8},
        OdbcColumnCase{"TINYINT", odbc::kTinyInt, 3, -1, "NUMBER(3)", FieldType::Int16},
        OdbcColumnCase{"SMALLINT", odbc::kSmallInt, 5, -1, "NUMBER(5)", FieldType::Int32},
        OdbcColumnCase{"INTEGER", odbc::kInteger, 10, -1, "NUMBER(10)", FieldType::Decimal},
        OdbcColumnCase{"BIGINT", odbc::kBigInt, 19, -1, "NUMBER(19)", FieldType::Decimal},
        OdbcColumnCase{"DATE, ODBC 2", odbc::kTimestamp, 19, -1, "DATE", FieldType::DateTime},
        OdbcColumnCase{"DATE, ODBC 3", odbc::kTypeTimestamp, 19, -1, "DATE", FieldType::DateTime},
        OdbcColumnCase{"date only, ODBC 2", odbc::kDate, 10, -1, "DATE", FieldType::DateTime},
        OdbcColumnCase{"date only, ODBC 3", odbc::kTypeDate, 10, -1, "DATE", FieldType::DateTime},
        OdbcColumnCase{"VARCHAR2(40)", odbc::kVarChar, 40, -1, "VARCHAR2", FieldType::Text},
        OdbcColumnCase{"NVARCHAR2", odbc::kWVarChar, 40, -1, "VARCHAR2", FieldType::Text},
        OdbcColumnCase{"CHAR(1)", odbc::kChar, 1, -1, "VARCHAR2", FieldType::Text},
        OdbcColumnCase{"CLOB", odbc::kWLongVarChar, -1, -1, "CLOB", FieldType::Text},
        OdbcColumnCase{"RAW(16)", odbc::kVarBinary, 16, -1, "RAW", FieldType::Binary},
        OdbcColumnCase{"BLOB", odbc::kLongVarBinary, -1, -1, "BLOB", FieldType::Binary},
        OdbcColumnCase{"TIME: decided by the value", 92, 8, -1, "", FieldType::Unknown}));

struct DriverValueCase {
    const char* label;
    QVariant raw;
    FieldType type;
    QVariant delivered;
};

void PrintTo(const DriverValueCase& c, std::ostream* os)
{
    *os << c.label;
}

class OdbcDriverValue : public ::testing::TestWithParam<DriverValueCase> {};

// Under HighPrecision every decimal and floating column arrives as the driver's text.
TEST_P(OdbcDriverValue, TextOfANumberBecomesTheMappedType)
{
    const auto& c = GetParam();
    const QVariant delivered = fromPlainDriverValue(c.raw, c.type);
    EXPECT_EQ(delivered, c.delivered);
    // QVariant compares numbers of different types by value, so an int 1234 equals a qlonglong
    // 1234. The meta type check is what tells them apart.
    EXPECT_EQ(delivered.metaType(), c.delivered.metaType());
}

// Decimal has two results: whole text becomes a qlonglong, since a double cannot hold all 18
// digits of 123456789012345678, and a fraction becomes a double. One comma counts as the decimal
// point in a numeric column, so "-0,5" gives -0.5, but a Text column keeps "1,5" as it is. Text
// that is no number, such as "1,2,3", comes through unchanged instead of as null or an error.
INSTANTIATE_TEST_SUITE_P(
    Qodbc, OdbcDriverValue,
    ::testing::Values(
        DriverValueCase{"Int16", QVariant(QStringLiteral("1234")), FieldType::Int16, QVariant(1234)},
        DriverValueCase{"whole Decimal keeps 18 digits", QVariant(QStringLiteral("123456789012345678")),
                        FieldType::Decimal, QVariant(qlonglong(123456789012345678))},
        DriverValueCase{"Decimal fraction", QVariant(QStringLiteral("12345678.91")), FieldType::Decimal,
                        QVariant(12345678.91)},
        DriverValueCase{"NLS decimal comma", QVariant(QStringLiteral("12345678,91")), FieldType::Decimal,
                        QVariant(12345678.91)},
        DriverValueCase{"comma in a Double", QVariant(QStringLiteral("-0,5")), FieldType::Double, QVariant(-0.5)},
        DriverValueCase{"Oracle's bare fraction", QVariant(QStringLiteral(".25")), FieldType::Double, QVariant(0.25)},
        DriverValueCase{"comma in text stays", QVariant(QStringLiteral("1,5")), FieldType::Text,
                        QVariant(QStringLiteral("1,5"))},
        DriverValueCase{"two commas are no number", QVariant(QStringLiteral("1,2,3")), FieldType::Double,
                        QVariant(QStringLiteral("1,2,3"))}));

struct ParameterCase {
    const char* label;
    QVariant value;
    FieldType type;
    QVariant bound;
};

void PrintTo(const ParameterCase& c, std::ostream* os)
{
    *os << c.label;
}

class OdbcParameter : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(OdbcParameter, BindsInAFormEveryOdbcDriverTakes)
{
    const auto& c = GetParam();
    const QVariant bound = toOdbcParameterValue(c.value, c.type);
    EXPECT_EQ(bound, c.bound);
    // Needed for the small Decimal: the qlonglong 42 that goes in equals the int 42 expected out,
    // so the value check alone would pass without any conversion.
    EXPECT_EQ(bound.metaType(), c.bound.metaType());
}

// A whole Decimal leaves as an int when it is small and as its decimal text when it is too large
// for one, so neither row binds a 64-bit integer. Fractions, Int32 and Text pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Qodbc, OdbcParameter,
    ::testing::Values(ParameterCase{"small whole Decimal", QVariant(qlonglong(42)), FieldType::Decimal, QVariant(42)},
                      ParameterCase{"large whole Decimal", QVariant(qlonglong(123456789012345678)), FieldType::Decimal,
                                    QVariant(QStringLiteral("123456789012345678"))},
                      ParameterCase{"fractional Decimal", QVariant(2.5), FieldType::Decimal, QVariant(2.5)},
                      ParameterCase{"Int32", QVariant(7), FieldType::Int32, QVariant(7)},
                      ParameterCase{"Text", QVariant(QStringLiteral("x")), FieldType::Text,
                                    QVariant(QStringLiteral("x"))}));

} // namespace
} // namespace dac
