#include "ReportTestSupport.h"

#include "report/ValueFormatter.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace report {
namespace {

struct FormatCase {
    const char* name;
    QVariant value;
    QString format;
    QString expected;
};

class ValueFormatterTest : public ::testing::TestWithParam<FormatCase> {
protected:
    test::CLocaleScope locale;
};

TEST_P(ValueFormatterTest, FormatsWithTheLocale)
{
    EXPECT_EQ(ValueFormatter::format(GetParam().value, GetParam().format), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ValueFormatterTest,
    ::testing::Values(
        FormatCase{"null", QVariant(), {}, {}},
        FormatCase{"whole_double", QVariant(1234.0), {}, "1234"},
        FormatCase{"fraction", QVariant(12.5), {}, "12.5"},
        FormatCase{"int", QVariant(-7), {}, "-7"},
        FormatCase{"decimals", QVariant(1234.5), "0.00", "1234.50"},
        FormatCase{"grouped", QVariant(1234567.891), "#,##0.00", "1,234,567.89"},
        FormatCase{"int_with_format", QVariant(3), "0.0", "3.0"},
        FormatCase{"date_format", QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), "dd/MM/yyyy", "05/03/2024"},
        FormatCase{"midnight_prints_date_only", QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), {},
                   QLocale::c().toString(QDate(2024, 3, 5), QLocale::ShortFormat)},
        FormatCase{"date_and_time", QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))), {},
                   QLocale::c().toString(QDateTime(QDate(2024, 3, 5), QTime(14, 30)), QLocale::ShortFormat)},
        FormatCase{"text", QVariant(QStringLiteral("Fêmea")), {}, "Fêmea"}),
    [](const ::testing::TestParamInfo<FormatCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace report
