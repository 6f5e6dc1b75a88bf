/*
 * Checks how dates and times turn into text, and dates back again, under several locales.
 * ShortDateFormat keeps one format for the whole module and takes the separator from the locale
 * passed in; without a format it follows the locale's own short form. That shared state is why the
 * fixture sets the format before and after each of its tests. The separators and the time pattern
 * are worked out from the locale alone and need no such care.
 */
#include "data/LocaleSeparators.h"
#include "data/ShortDateFormat.h"
#include "data/TimeOfDayFormat.h"

#include <QTime>

#include <gtest/gtest.h>

namespace {

using data::ShortDateFormat;

// The format is module-wide; each test starts from the module's and leaves it so.
class ShortDateFormatTest : public ::testing::Test {
protected:
    void SetUp() override { ShortDateFormat::set(QLatin1String(ShortDateFormat::kModuleFormat)); }
    void TearDown() override { ShortDateFormat::set(QLatin1String(ShortDateFormat::kModuleFormat)); }
};

// Stays outside the fixture, whose SetUp would set the format and so hide the starting value.
TEST(ShortDateFormatStartTest, IsTheModulesFormatBeforeAnyoneSetsIt)
{
    EXPECT_EQ(ShortDateFormat::format(), QLatin1String(ShortDateFormat::kModuleFormat));
    for (const char* name : {"C", "en_US", "pt_BR"})
        EXPECT_EQ(ShortDateFormat::toText(QDate(2025, 5, 29), QLocale(QLatin1String(name))),
                  QStringLiteral("29/05/2025"))
            << name;
}

TEST(TimeOfDayFormatTest, WritesTwentyFourHoursMinutesAndSecondsWithTheLocalesSeparator)
{
    // The en_US row matters most: that locale's own short time would be 6:11 PM, but the pattern
    // keeps 24 hours. Seconds are written even when they are zero.
    const struct {
        const char* locale;
        const char* expected;
    } cases[] = {{"C", "18:11:00"}, {"en_US", "18:11:00"}, {"pt_BR", "18:11:00"}, {"fi_FI", "18.11.00"}};
    for (const auto& c : cases) {
        const QLocale locale(QLatin1String(c.locale));
        EXPECT_EQ(locale.toString(QTime(18, 11), data::TimeOfDayFormat::pattern(locale)), QLatin1String(c.expected))
            << c.locale;
    }
    EXPECT_EQ(QLocale::c().toString(QTime(8, 8, 4), data::TimeOfDayFormat::pattern(QLocale::c())),
              QStringLiteral("08:08:04"));
}

struct SeparatorCase {
    const char* locale;
    char date;
    char time;
};

TEST(LocaleSeparatorsTest, ReadsTheSeparatorsOfTheLocalesShortFormats)
{
    // The C row shows the fallback: its short date has no separator to offer, so '/' is given.
    const SeparatorCase cases[] = {
        {"pt_BR", '/', ':'}, {"de_DE", '.', ':'}, {"nl_NL", '-', ':'},
        {"fi_FI", '.', '.'}, {"C", '/', ':'}, // "d MMM yyyy": a blank is no separator
    };
    for (const SeparatorCase& c : cases) {
        const QLocale locale(QLatin1String(c.locale));
        EXPECT_EQ(data::LocaleSeparators::date(locale), QLatin1Char(c.date)) << c.locale;
        EXPECT_EQ(data::LocaleSeparators::time(locale), QLatin1Char(c.time)) << c.locale;
    }
}

TEST_F(ShortDateFormatTest, WritesTwoDigitDayAndMonthWithTheLocalesSeparator)
{
    // Only the separator comes from the locale. German's own short form would be 05.03.24, yet the
    // year keeps four digits here.
    const struct {
        const char* locale;
        const char* expected;
    } cases[] = {{"pt_BR", "05/03/2024"}, {"de_DE", "05.03.2024"}, {"nl_NL", "05-03-2024"}, {"C", "05/03/2024"}};
    for (const auto& c : cases)
        EXPECT_EQ(ShortDateFormat::toText(QDate(2024, 3, 5), QLocale(QLatin1String(c.locale))),
                  QLatin1String(c.expected))
            << c.locale;
}

TEST_F(ShortDateFormatTest, ReadsDatesInTheModuleFormat)
{
    const QLocale brazil(QStringLiteral("pt_BR"));
    EXPECT_EQ(ShortDateFormat::fromText(QStringLiteral("14/03/2024"), brazil), QDate(2024, 3, 14));
    // Reading is looser than writing: one-digit parts are accepted and blanks around the text are
    // ignored. The day still comes first, so 1/2 is 1 February.
    EXPECT_EQ(ShortDateFormat::fromText(QStringLiteral("1/2/2024"), brazil), QDate(2024, 2, 1));
    EXPECT_EQ(ShortDateFormat::fromText(QStringLiteral(" 14/03/2024 "), brazil), QDate(2024, 3, 14));
    EXPECT_EQ(ShortDateFormat::fromText(QStringLiteral("14.03.2024"), QLocale(QStringLiteral("de_DE"))),
              QDate(2024, 3, 14));
}

TEST_F(ShortDateFormatTest, RefusesTextThatIsNoDateOfTheFormat)
{
    const QLocale brazil(QStringLiteral("pt_BR"));
    // In turn: a day that does not exist, another order and separator, no year, no text, and a
    // month 14. Failure shows as an invalid QDate and not as an exception.
    for (const char* text : {"31/02/2024", "2024-03-14", "14/03", "", "03/14/2024"})
        EXPECT_FALSE(ShortDateFormat::fromText(QLatin1String(text), brazil).isValid()) << text;
}

TEST_F(ShortDateFormatTest, UnsetFollowsTheLocale)
{
    // Clears the module format. TearDown brings it back, so later tests do not inherit the
    // locale's two-digit year.
    ShortDateFormat::set({});
    const QLocale german(QStringLiteral("de_DE"));
    EXPECT_EQ(ShortDateFormat::pattern(german), german.dateFormat(QLocale::ShortFormat));
    EXPECT_EQ(ShortDateFormat::toText(QDate(2024, 3, 5), german), QStringLiteral("05.03.24"));
}

} // namespace
