#include "TranslatorTestDatabase.h"

#include "hostdb/translator/OracleNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace hostdb::test {
namespace {

// Input Oracle refuses makes the statement fail with Oracle's code, never a silent NULL.
struct FunctionErrorCase {
    const char* name;
    const char* oracle;
    const char* error;
};

void PrintTo(const FunctionErrorCase& c, std::ostream* out) { *out << c.name; }

const FunctionErrorCase functionErrors[] = {
    {"day_past_the_end_of_month", "select to_date('31/02/2024', 'dd/mm/yyyy') from dual", "ORA-01847"},
    {"letters_where_digits_belong", "select to_date('xx/02/2024', 'dd/mm/yyyy') from dual", "ORA-01858"},
    {"month_13", "select to_date('05/13/2024', 'dd/mm/yyyy') from dual", "ORA-01843"},
    {"hour_25", "select to_date('05/03/2024 25:00', 'dd/mm/yyyy hh24:mi') from dual", "ORA-01850"},
    {"minute_60", "select to_date('05/03/2024 10:60', 'dd/mm/yyyy hh24:mi') from dual", "ORA-01851"},
    {"text_after_the_date", "select to_date('05/03/2024 extra', 'dd/mm/yyyy') from dual", "ORA-01830"},
    {"format_element_not_covered", "select to_date('05/mar/2024', 'dd/mon/yyyy') from dual", "ORA-01821"},
    {"to_char_of_text_that_is_no_date", "select to_char('abc', 'dd/mm/yyyy') from dual", "ORA-01722"},
    {"number_format_model", "select to_char(5, '999') from dual", "ORA-01481"},
    {"division_by_zero", "select 1/0 from dual", "ORA-01476"},
    {"to_number_of_text", "select to_number('12a') from dual", "ORA-01722"},
    {"round_of_text", "select round('abc') from dual", "ORA-01722"},
    {"like_escape_at_the_end", "select 1 from dual where 'a' like 'a\\' escape '\\'", "ORA-01424"},
    {"like_escape_of_two_characters", "select 1 from dual where 'a' like 'a' escape 'ab'", "ORA-01425"},
};

class TranslatorFunctionErrorTest : public ::testing::TestWithParam<FunctionErrorCase> {
protected:
    TranslatorTestDatabase database_;
};

TEST_P(TranslatorFunctionErrorTest, RaisesOraclesError)
{
    const FunctionErrorCase& c = GetParam();
    try {
        database_.run(QString::fromUtf8(c.oracle));
        FAIL() << "ran without error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Translator, TranslatorFunctionErrorTest, ::testing::ValuesIn(functionErrors),
                         [](const ::testing::TestParamInfo<FunctionErrorCase>& param) {
                             return std::string(param.param.name);
                         });

// Numbers are written as Oracle's TO_CHAR writes them.
TEST(TranslatorOracleNumber, WritesNumbersAsOracleDoes)
{
    using oracle::OracleNumber;
    const struct {
        double value;
        const char* text;
    } reals[] = {
        {1.0, "1"},           {2.5, "2.5"},        {0.5, ".5"},       {-0.5, "-.5"},
        {0.1 + 0.2, ".3"},    {123.456, "123.456"}, {1e-5, ".00001"}, {1e20, "100000000000000000000"},
        {-1234.5, "-1234.5"}, {1e50, "1.0E+50"},   {1.5e-45, "1.5E-45"},
    };
    for (const auto& r : reals)
        EXPECT_EQ(OracleNumber::fromReal(r.value).text(), QString::fromLatin1(r.text)) << r.value;
    EXPECT_EQ(OracleNumber::fromInteger(std::numeric_limits<qint64>::min()).text(),
              QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(OracleNumber::fromReal(std::nan("")).text(), QStringLiteral("Nan"));
}

TEST(TranslatorOracleNumber, RoundsAndTruncatesTheDecimalValue)
{
    using oracle::OracleNumber;
    const struct {
        OracleNumber value;
        int places;
        double rounded;
        double truncated;
    } cases[] = {
        {OracleNumber::fromReal(2.5), 0, 3, 2},
        {OracleNumber::fromReal(-2.5), 0, -3, -2},
        {OracleNumber::fromReal(2.675), 2, 2.68, 2.67},
        {OracleNumber::fromReal(9.99), 1, 10, 9.9},
        {OracleNumber::fromReal(0.04), 1, 0, 0},
        {OracleNumber::fromInteger(1250), -2, 1300, 1200},
        {OracleNumber::fromInteger(-1250), -2, -1300, -1200},
        {OracleNumber::fromReal(1234.5678), -5, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.rounded(c.places).toDouble(), c.rounded) << c.value.text().toStdString() << " " << c.places;
        EXPECT_EQ(c.value.truncated(c.places).toDouble(), c.truncated) << c.value.text().toStdString() << " " << c.places;
    }
    EXPECT_TRUE(OracleNumber::fromReal(2.5).rounded(0).isInteger);
}

} // namespace
} // namespace hostdb::test
