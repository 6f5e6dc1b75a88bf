// The option values the commands that run R01 share: the slaughter date's forms and the GTA
// mode's default.

#include "r01/RunOptions.h"
#include "r01/ToolError.h"

#include <gtest/gtest.h>

namespace {

using r01tool::parseDate;

const QDate kToday(2025, 3, 1);

TEST(RunOptionsDate, TakesTheIsoFormTheDayFirstFormTodayAndYesterday)
{
    struct Case {
        const char* text;
        QDate date;
    };
    const Case cases[] = {
        {"2025-03-14", QDate(2025, 3, 14)},
        {"14/03/2025", QDate(2025, 3, 14)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"today", kToday},
        // The day before the first of a month is the last of the one before.
        {"yesterday", QDate(2025, 2, 28)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDate(QString::fromLatin1(c.text), kToday), c.date) << c.text;
}

TEST(RunOptionsDate, RefusesWhatIsNoDayNamingWhatItTakes)
{
    for (const char* text : {"31/02/2025", "2025-13-01", "29/02/2025", "tomorrow", "14/3/2025", "03/14/2025",
                             "2025-3-14", "Today", "", "14/03/2025 06:00", "2025-03-14T00:00"}) {
        try {
            parseDate(QString::fromLatin1(text), kToday);
            ADD_FAILURE() << "accepted " << text;
        } catch (const r01tool::UsageError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("--date: expected a slaughter date as YYYY-MM-DD, dd/mm/yyyy, "
                                     "today or yesterday, found \"%1\"")
                          .arg(QString::fromLatin1(text)));
        }
    }
}

TEST(RunOptionsMode, DefaultsToTheWindowsModeOfTheVersion)
{
    EXPECT_EQ(r01tool::defaultMode(r01::R01Version::V8), 1);
    EXPECT_EQ(r01tool::defaultMode(r01::R01Version::V6), 0);
}

} // namespace
