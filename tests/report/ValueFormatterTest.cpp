/*
 * Checks how a value becomes printed text: by an explicit display format, by the default locale,
 * or by date and time patterns of the report. A last group checks which values count as numbers,
 * dates or times and which as free text. Formatting depends on the process-wide default locale, so
 * the fixtures hold a CLocaleScope that sets it for one case and restores it afterwards.
 */
#include "ReportTestSupport.h"

#include "report/generation/ValueFormatter.h"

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
        FormatCase{"null", QVariant(), {}, {}}, FormatCase{"whole_double", QVariant(1234.0), {}, "1234"},
        FormatCase{"fraction", QVariant(12.5), {}, "12.5"}, FormatCase{"int", QVariant(-7), {}, "-7"},
        FormatCase{"decimals", QVariant(1234.5), "0.00", "1234.50"},
        FormatCase{"grouped", QVariant(1234567.891), "#,##0.00", "1,234,567.89"},
        FormatCase{"int_with_format", QVariant(3), "0.0", "3.0"},
        FormatCase{"date_format", QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), "dd/MM/yyyy", "05/03/2024"},
        FormatCase{"midnight_prints_date_only",
                   QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))),
                   {},
                   QLocale::c().toString(QDate(2024, 3, 5), QLocale::ShortFormat)},
        FormatCase{"date_and_time",
                   QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))),
                   {},
                   QLocale::c().toString(QDateTime(QDate(2024, 3, 5), QTime(14, 30)), QLocale::ShortFormat)},
        FormatCase{"text", QVariant(QStringLiteral("Fêmea")), {}, "Fêmea"}),
    [](const ::testing::TestParamInfo<FormatCase>& testCase) { return std::string(testCase.param.name); });

struct DateTimeTextCase {
    const char* name;
    QVariant value;
    QString expected;
};

class ValueFormatterDateTimeTextTest : public ::testing::TestWithParam<DateTimeTextCase> {
protected:
    // The test body changes the default locale several times; this member puts the earlier one
    // back when the case ends, even after a failure.
    test::CLocaleScope locale;
};

// The same text whatever the locale: dates and times without a display format take the
// report's patterns.
TEST_P(ValueFormatterDateTimeTextTest, DatesAndTimesWithoutAFormatTakeThePatterns)
{
    // The first pattern is for dates, the second for times. A value with both prints them with a
    // space between.
    const DateTimeText dateTimeText{QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss")};
    for (const char* name : {"C", "en_US", "en_GB", "pt_BR"}) {
        QLocale::setDefault(QLocale(QLatin1String(name)));
        EXPECT_EQ(ValueFormatter::format(GetParam().value, {}, dateTimeText), GetParam().expected) << name;
    }
    // Only the length is compared, which suits all the cases: their years differ, and the time
    // value has none.
    EXPECT_EQ(ValueFormatter::format(GetParam().value, QStringLiteral("yyyy"), dateTimeText).size(), 4)
        << "a display format still wins";
}

// The seconds come from the pattern, so 18:11 prints as 18:11:00. A date-time at midnight prints
// its date alone.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueFormatterDateTimeTextTest,
    ::testing::Values(DateTimeTextCase{"date_time", QVariant(QDateTime(QDate(2025, 5, 29), QTime(18, 11))),
                                       "29/05/2025 18:11:00"},
                      DateTimeTextCase{"midnight", QVariant(QDateTime(QDate(2025, 5, 30), QTime(0, 0))), "30/05/2025"},
                      DateTimeTextCase{"date", QVariant(QDate(2026, 12, 5)), "05/12/2026"},
                      DateTimeTextCase{"time", QVariant(QTime(8, 8, 4)), "08:08:04"}),
    [](const ::testing::TestParamInfo<DateTimeTextCase>& testCase) { return std::string(testCase.param.name); });

TEST(ValueFormatterKindTest, NumbersDatesAndTimesAreToldFromFreeText)
{
    // Text counts as a number when all of it reads as one: surrounding spaces, a sign and either
    // "." or "," between digits are accepted. A separator at the end ("12."), two numbers joined
    // by a word, or empty text are not. A bool is refused although QVariant could convert it to a
    // number.
    const struct {
        QVariant value;
        bool expected;
    } cases[] = {
        {QVariant(23022.0), true},
        {QVariant(7), true},
        {QVariant(qlonglong(5)), true},
        {QVariant(QDateTime(QDate(2025, 5, 29), QTime(18, 11))), true},
        {QVariant(QDate(2025, 5, 29)), true},
        {QVariant(QTime(18, 11)), true},
        {QVariant(QStringLiteral("12345")), true},
        {QVariant(QStringLiteral(" -12,5 ")), true},
        {QVariant(QStringLiteral("1.234.567")), true},
        {QVariant(QStringLiteral("ABC1234-MS")), false},
        {QVariant(QStringLiteral("482113 a 482115")), false},
        {QVariant(QStringLiteral("12.")), false},
        {QVariant(QStringLiteral("")), false},
        {QVariant(true), false},
        {QVariant(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueFormatter::isNumberDateOrTime(c.value), c.expected) << c.value.toString().toStdString();
}

} // namespace
} // namespace report
