/*
 * Covers values on their way into a statement and out of a result. convertParameter turns a value
 * into a parameter type or throws a DatabaseError naming the parameter, and typeOfValue picks a
 * type from the value. Field then reads a stored value as a number, text, date or bytes. The two
 * directions differ in strictness: binding 3.5 as Int32 fails, while reading 2.5 with asInt
 * rounds.
 */
#include "dac/DatabaseError.h"
#include "dac/Field.h"
#include "dac/ValueConversion.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace dac {
namespace {

struct ConvertCase {
    const char* label;
    QVariant value;
    FieldType type;
    QVariant expected; // invalid: the conversion must fail
};

void PrintTo(const ConvertCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParameterConversion : public ::testing::TestWithParam<ConvertCase> {};

// One body serves both outcomes, chosen by whether the row's expected value is valid. A null
// result can't be tested through this table, since an invalid QVariant here means failure; it has
// its own test below.
TEST_P(ParameterConversion, ConvertsOrNamesTheParameter)
{
    const auto& c = GetParam();
    if (c.expected.isValid()) {
        const QVariant converted = convertParameter(c.value, c.type, QStringLiteral("P"));
        EXPECT_EQ(converted, c.expected);
        // QVariant compares numbers by value across types, so 3 equals 3.0. Without this check, a
        // Double parameter that stayed an int would pass.
        EXPECT_EQ(converted.metaType(), c.expected.metaType());
        return;
    }
    try {
        convertParameter(c.value, c.type, QStringLiteral("VALOR"));
        // Reached when nothing was thrown. FAIL records the failure and returns from the test, so
        // the catch block isn't involved.
        FAIL() << "converted " << c.label;
    } catch (const DatabaseError& error) {
        // The name is passed without a colon, and the message must show it the way SQL writes a
        // bind variable.
        EXPECT_TRUE(error.driverMessage().contains(QStringLiteral(":VALOR"))) << error.what();
        // The message must name the target type too, except for Unknown, which isn't a type to
        // convert to.
        if (c.type != FieldType::Unknown) {
            EXPECT_TRUE(error.driverMessage().contains(toString(c.type))) << error.what();
        }
    }
}

// Shared by the date rows. Reading "05/03/2024" as this day proves that the day comes before the
// month.
const QDateTime kNoon(QDate(2024, 3, 5), QTime(12, 0));

// Int8, Int16 and Int32 limit the range, but the result is an int in each case. Decimal text stays
// a 64-bit integer when it is whole, because 123456789012345678 is above 2^53 and a double would
// round it to 123456789012345680; text with a fraction becomes a double. A number is refused as a
// date, although dateTimeFromDays can read one as a day count.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterConversion,
    ::testing::Values(
        ConvertCase{"double from int", QVariant(3), FieldType::Double, QVariant(3.0)},
        ConvertCase{"double from text", QVariant(QStringLiteral(" 2.5 ")), FieldType::Double, QVariant(2.5)},
        ConvertCase{"double from letters", QVariant(QStringLiteral("abc")), FieldType::Double, QVariant()},
        ConvertCase{"int32 from whole double", QVariant(7.0), FieldType::Int32, QVariant(7)},
        ConvertCase{"int32 from fraction", QVariant(3.5), FieldType::Int32, QVariant()},
        ConvertCase{"int32 overflow", QVariant(qlonglong(1) << 40), FieldType::Int32, QVariant()},
        ConvertCase{"int8 overflow", QVariant(300), FieldType::Int8, QVariant()},
        ConvertCase{"int16 from text", QVariant(QStringLiteral("-12")), FieldType::Int16, QVariant(-12)},
        ConvertCase{"decimal keeps 64 bits", QVariant(QStringLiteral("123456789012345678")), FieldType::Decimal,
                    QVariant(qlonglong(123456789012345678))},
        ConvertCase{"decimal fraction", QVariant(QStringLiteral("10.25")), FieldType::Decimal, QVariant(10.25)},
        ConvertCase{"date from QDate", QVariant(QDate(2024, 3, 5)), FieldType::DateTime,
                    QVariant(QDate(2024, 3, 5).startOfDay())},
        ConvertCase{"date from ISO text", QVariant(QStringLiteral("2024-03-05 12:00:00")), FieldType::DateTime,
                    QVariant(kNoon)},
        ConvertCase{"date from short format", QVariant(QStringLiteral("05/03/2024 12:00")), FieldType::DateTime,
                    QVariant(kNoon)},
        ConvertCase{"date from number", QVariant(45000.5), FieldType::DateTime, QVariant()},
        ConvertCase{"date from nonsense", QVariant(QStringLiteral("31/02/2024")), FieldType::DateTime, QVariant()},
        ConvertCase{"text from number", QVariant(42), FieldType::Text, QVariant(QStringLiteral("42"))},
        ConvertCase{"binary from bytes", QVariant(QByteArray("ab")), FieldType::Binary, QVariant(QByteArray("ab"))},
        ConvertCase{"binary from date", QVariant(kNoon), FieldType::Binary, QVariant()},
        ConvertCase{"unsupported value", QVariant(QTime(1, 2)), FieldType::Unknown, QVariant()}));

TEST(ParameterConversion, NullStaysNullWhateverTheType)
{
    EXPECT_TRUE(convertParameter(QVariant(), FieldType::Double, QStringLiteral("P")).isNull());
}

TEST(ParameterTypeOfValue, FollowsTheValue)
{
    EXPECT_EQ(typeOfValue(QVariant(5)), FieldType::Int32);
    // 2^40 doesn't fit in 32 bits, so Int32 would lose it.
    EXPECT_EQ(typeOfValue(QVariant(qlonglong(1) << 40)), FieldType::Decimal);
    EXPECT_EQ(typeOfValue(QVariant(1.5)), FieldType::Double);
    EXPECT_EQ(typeOfValue(QVariant(QStringLiteral("x"))), FieldType::Text);
    EXPECT_EQ(typeOfValue(QVariant(QDate(2024, 1, 1))), FieldType::DateTime);
    EXPECT_EQ(typeOfValue(QVariant(QByteArray("x"))), FieldType::Binary);
    EXPECT_EQ(typeOfValue(QVariant()), FieldType::Unknown);
}

TEST(DayCount, CountsDaysFrom18991230WithTheTimeAsFraction)
{
    // An eighth of a day is three hours, and day 0 is 30 December 1899 itself.
    EXPECT_EQ(dateTimeFromDays(0.125), QDateTime(QDate(1899, 12, 30), QTime(3, 0)));
    EXPECT_EQ(dateTimeFromDays(45356.75), QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
    EXPECT_DOUBLE_EQ(daysFromDateTime(QDateTime(QDate(2024, 3, 5), QTime(18, 0))), 45356.75);
    // A count far outside the calendar must give an invalid date, not one that has wrapped around.
    EXPECT_FALSE(dateTimeFromDays(1e300).isValid());
}

TEST(FieldConversion, NullReadsAsZeroEmptyOrInvalid)
{
    const Field field(QStringLiteral("N"), FieldType::Double, QVariant());
    // Needed to tell a null from a stored zero or empty text, since the readers below return the
    // same for both.
    EXPECT_TRUE(field.isNull());
    EXPECT_EQ(field.asDouble(), 0.0);
    EXPECT_EQ(field.asInt(), 0);
    EXPECT_EQ(field.asString(), QString());
    EXPECT_FALSE(field.asDateTime().isValid());
    EXPECT_TRUE(field.asBytes().isEmpty());
}

// A number reads as plain decimal text with every digit it needs, whatever its size.
TEST(FieldConversion, NumbersReadAsPlainDecimalText)
{
    // A default-constructed QLocale is a copy of the current default, kept so that it can be put
    // back at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2000000, "2000000"},
        {100000, "100000"},
        {0.00001, "0.00001"},
        {-1234.5, "-1234.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456789012345678.0, "123456789012345680"},
        {0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Field(QStringLiteral("N"), FieldType::Double, c.value).asString().toStdString(), c.text) << c.text;
    QLocale::setDefault(previous);
}

TEST(FieldConversion, ReadsValuesAcrossTypes)
{
    // Halves round away from zero, so the sign doesn't change the size of the result.
    EXPECT_EQ(Field(QStringLiteral("F"), FieldType::Double, 2.5).asInt(), 3);
    EXPECT_EQ(Field(QStringLiteral("F"), FieldType::Double, -2.5).asInt(), -3);
    EXPECT_EQ(Field(QStringLiteral("F"), FieldType::Text, QStringLiteral("12")).asInt(), 12);
    EXPECT_EQ(Field(QStringLiteral("F"), FieldType::Decimal, qlonglong(7)).asDouble(), 7.0);
    // A time of exactly midnight is left out of the text, while any other time is written with its
    // seconds.
    EXPECT_EQ(Field(QStringLiteral("D"), FieldType::DateTime, QDateTime(QDate(2024, 3, 5), QTime(0, 0))).asString(),
              QStringLiteral("05/03/2024"));
    EXPECT_EQ(Field(QStringLiteral("D"), FieldType::DateTime, kNoon).asString(), QStringLiteral("05/03/2024 12:00:00"));
    EXPECT_EQ(Field(QStringLiteral("D"), FieldType::Text, QStringLiteral("2024-03-05 12:00:00")).asDateTime(), kNoon);
}

TEST(FieldConversion, RefusesWhatDoesNotConvertNamingTheField)
{
    const Field text(QStringLiteral("NOME"), FieldType::Text, QStringLiteral("abc"));
    EXPECT_THROW(text.asDouble(), DatabaseError);
    EXPECT_THROW(text.asDateTime(), DatabaseError);
    try {
        // 1e12 is beyond the largest int, 2147483647, so the read must throw and not return a
        // cut-off number.
        Field(QStringLiteral("TOTAL"), FieldType::Double, 1e12).asInt();
        FAIL();
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.driverMessage().contains(QStringLiteral("TOTAL"))) << error.what();
    }
}

} // namespace
} // namespace dac
