/*
 * Checks the conversions between a number and its text: fixed decimals with optional thousands
 * dots, a lenient read back to a double, a general form without grouping, and a strict read to a
 * 32-bit integer. Tables drive the parameterized suites, one test per row, while overflow, the
 * general form and the exceptions have plain tests. The functions are called statically, so the
 * tests share no fixture and can run in any order.
 */
#include "forms/NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using forms::NumberText;

struct FormatCase {
    double value;
    int decimals;
    bool separators;
    const char* expected;
};

class NumberTextFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberTextFormat, WritesTheModulesNumberFormat)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(NumberText::format(c.value, c.decimals, c.separators).toStdString(), c.expected);
}

// The last two rows round to zero and must lose their sign: -0.4 without decimals is "0", not
// "-0". Grouping does not affect the decimals, so 1234.5 ends in ",50" with or without the dots.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberTextFormat,
    ::testing::Values(FormatCase{0, 0, true, "0"}, FormatCase{999, 0, true, "999"}, FormatCase{1000, 0, true, "1.000"},
                      FormatCase{1234567, 0, true, "1.234.567"}, FormatCase{1234567, 0, false, "1234567"},
                      FormatCase{-1234, 0, true, "-1.234"}, FormatCase{1234.5, 2, true, "1.234,50"},
                      FormatCase{1234.5, 2, false, "1234,50"}, FormatCase{1234.567, 2, true, "1.234,57"},
                      FormatCase{-0.4, 0, true, "0"}, FormatCase{-0.004, 2, false, "0,00"}));

struct ParseCase {
    const char* text;
    double expected;
};

class NumberTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumberTextParse, KeepsDigitsAndTheFirstDecimalSeparator)
{
    const ParseCase& c = GetParam();
    EXPECT_DOUBLE_EQ(NumberText::parse(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Dots are skipped as grouping, and commas after the first are skipped too, so "1,2,3" reads as
// 1.23. A minus counts just as the very first character: the blank in " -5" already makes it 5.
// Text without digits gives 0.
INSTANTIATE_TEST_SUITE_P(Table, NumberTextParse,
                         ::testing::Values(ParseCase{"", 0}, ParseCase{"-", 0}, ParseCase{"abc", 0}, ParseCase{"3", 3},
                                           ParseCase{"1.234.567", 1234567}, ParseCase{"-1.234", -1234},
                                           ParseCase{"12,5", 12.5}, ParseCase{"1,2,3", 1.23}, ParseCase{"a1b2", 12},
                                           ParseCase{" -5", 5}, ParseCase{"5-", 5}));

TEST(NumberTextParse, TooManyDigitsForADoubleGiveAnInfinity)
{
    // 400 nines are close to 1e400, beyond the largest double of about 1.8e308.
    EXPECT_EQ(NumberText::parse(QString(400, QLatin1Char('9'))), std::numeric_limits<double>::infinity());
}

TEST(NumberTextGeneral, WritesUpToFifteenSignificantDigitsInFull)
{
    EXPECT_EQ(NumberText::general(3), QStringLiteral("3"));
    EXPECT_EQ(NumberText::general(-7), QStringLiteral("-7"));
    EXPECT_EQ(NumberText::general(10000000000.0), QStringLiteral("10000000000"));
    // 1e15 written out has sixteen digits, one over the limit, so it takes the exponent form.
    EXPECT_EQ(NumberText::general(1e15), QStringLiteral("1e+15"));
    EXPECT_EQ(NumberText::general(1.5e20), QStringLiteral("1,5e+20"));
    EXPECT_EQ(NumberText::general(2.5), QStringLiteral("2,5"));
}

struct IntegerCase {
    const char* text;
    int expected;
};

class NumberTextToInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(NumberTextToInteger, ReadsA32BitInteger)
{
    EXPECT_EQ(NumberText::toInteger(QString::fromLatin1(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberTextToInteger,
                         ::testing::Values(IntegerCase{"3", 3}, IntegerCase{"-3", -3}, IntegerCase{"0", 0},
                                           IntegerCase{"2147483647", 2147483647},
                                           IntegerCase{"-2147483648", -2147483647 - 1}));

TEST(NumberTextToInteger, AnythingElseIsAnInvalidIntegerValue)
{
    // "1e+15" and "1,5e+20" are what general writes for large numbers, so such a number is refused
    // after passing through it.
    for (const char* text : {"2147483648", "-2147483649", "10000000000", "1e+15", "1,5e+20", "2,5", "", "abc", "inf"}) {
        try {
            NumberText::toInteger(QString::fromLatin1(text));
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

} // namespace
