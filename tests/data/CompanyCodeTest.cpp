/*
 * Checks how the text of a default company becomes a number under a given locale. Each table row
 * is one test, and a text the locale cannot read in full gives 0, the same result as an empty
 * text.
 */
#include "data/CompanyCode.h"

#include <gtest/gtest.h>

namespace {

struct CompanyCase {
    const char* name;
    const char* locale;
    const char* text;
    double expected;
};

class CompanyCodeTest : public ::testing::TestWithParam<CompanyCase> {};

TEST_P(CompanyCodeTest, ReadsTheDefaultCompany)
{
    const CompanyCase& c = GetParam();
    EXPECT_DOUBLE_EQ(data::CompanyCode::fromText(QString::fromUtf8(c.text), QLocale(QLatin1String(c.locale))),
                     c.expected);
}

// The same text depends on the locale: "1.5" gives 1.5 under en_US but 0 under pt_BR, where the
// comma is the decimal sign.
const CompanyCase kCases[] = {
    {"Integer", "pt_BR", "12", 12},
    {"Empty", "pt_BR", "", 0},
    {"NotANumber", "pt_BR", "abc", 0},
    {"NumberThenText", "pt_BR", "3x", 0},
    {"LocaleDecimalComma", "pt_BR", "1,5", 1.5},
    {"PointIsNotTheDecimalInPortuguese", "pt_BR", "1.5", 0},
    {"PointInEnglish", "en_US", "1.5", 1.5},
    {"GroupSeparatorRefused", "en_US", "1,000", 0},
    {"BlanksAround", "pt_BR", " 7 ", 7},
    {"Negative", "pt_BR", "-2", -2},
    {"Infinity", "en_US", "inf", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, CompanyCodeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CompanyCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
