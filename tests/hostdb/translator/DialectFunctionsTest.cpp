/*
 * Tests number formatting and rounding by calling OracleNumber directly, and tests TO_DATE by
 * running translated queries on a test database. For the date test the dialect functions are
 * registered with countedToday, which returns a fixed day and counts its calls in clockReads. That
 * counter is shared, so it has to be reset before a run for its value to describe that run alone.
 */
#include "TranslatorTestDatabase.h"

#include "hostdb/translator/DialectFunctions.h"
#include "hostdb/translator/OracleNumber.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace hostdb::test {
namespace {

// Numbers are written as Oracle's TO_CHAR writes them.
TEST(TranslatorOracleNumber, WritesNumbersAsOracleDoes)
{
    using oracle::OracleNumber;
    // A zero before the point is dropped, and 0.1 + 0.2, held in binary as 0.30000000000000004,
    // must come out as .3. 1e20 is still written in full, while 1e50 takes the exponent form.
    const struct {
        double value;
        const char* text;
    } reals[] = {
        {1.0, "1"},           {2.5, "2.5"},         {0.5, ".5"},          {-0.5, "-.5"},
        {0.1 + 0.2, ".3"},    {123.456, "123.456"}, {1e-5, ".00001"},     {1e20, "100000000000000000000"},
        {-1234.5, "-1234.5"}, {1e50, "1.0E+50"},    {1.5e-45, "1.5E-45"},
    };
    for (const auto& r : reals)
        EXPECT_EQ(OracleNumber::fromReal(r.value).text(), QString::fromLatin1(r.text)) << r.value;
    // The smallest qint64 has no positive counterpart, so code that negates first and then writes
    // digits would overflow here.
    EXPECT_EQ(OracleNumber::fromInteger(std::numeric_limits<qint64>::min()).text(),
              QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(OracleNumber::fromReal(std::nan("")).text(), QStringLiteral("Nan"));
}

TEST(TranslatorOracleNumber, RoundsAndTruncatesTheDecimalValue)
{
    using oracle::OracleNumber;
    // Halves go away from zero: -2.5 rounds to -3 and truncates to -2. The double 2.675 is
    // slightly less than its decimal text, so 2.68 needs rounding on the decimal digits. Negative
    // places count left of the point: 1250 at -2 gives 1300 or 1200.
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
        EXPECT_EQ(c.value.truncated(c.places).toDouble(), c.truncated)
            << c.value.text().toStdString() << " " << c.places;
    }
    EXPECT_TRUE(OracleNumber::fromReal(2.5).rounded(0).isInteger);
}

// TO_DATE takes a year or month its text does not give from the clock, and reads the clock at
// most once per statement, so every row agrees on the day; a complete date never reads it.
int clockReads = 0;

QDate countedToday()
{
    ++clockReads;
    return QDate(2031, 7, 9);
}

TEST(TranslatorToDate, ReadsTheClockOnlyForWhatTheTextLacksAndOncePerStatement)
{
    TranslatorTestDatabase database;
    registerDialectFunctions(database.handle(), &countedToday);
    // 'dd/mm' takes 2031 from the clock, 'yy' needs it for the century of 24, and a text with the
    // day alone takes year and month: 05 becomes 2031-07-05.
    const struct {
        const char* expression;
        std::vector<QString> rows;
        int clockReads;
    } cases[] = {
        {"to_date(to_char(l.data, 'dd/mm/yyyy hh24:mi'), 'dd/mm/yyyy hh24:mi')",
         {"2024-03-05 00:00:00", "2024-03-05 00:00:00", "2024-03-06 08:30:00"},
         0},
        {"to_date(to_char(l.data, 'dd/mm'), 'dd/mm')",
         {"2031-03-05 00:00:00", "2031-03-05 00:00:00", "2031-03-06 00:00:00"},
         1},
        {"to_date(to_char(l.data, 'dd/mm/yy'), 'dd/mm/yy')",
         {"2024-03-05 00:00:00", "2024-03-05 00:00:00", "2024-03-06 00:00:00"},
         1},
        {"to_date(to_char(l.data, 'dd'), 'dd/mm/yyyy')",
         {"2031-07-05 00:00:00", "2031-07-05 00:00:00", "2031-07-06 00:00:00"},
         1},
    };
    for (const auto& c : cases) {
        // The second run must read the clock again, so a date kept from the run before would be
        // caught.
        for (int run = 1; run <= 2; ++run) {
            clockReads = 0;
            const auto result =
                database.run(QStringLiteral("select %1 from duvra_pec.lote_abate l order by l.id_lote_abate")
                                 .arg(QLatin1String(c.expression)));
            EXPECT_EQ(result.rows, c.rows) << c.expression;
            EXPECT_EQ(clockReads, c.clockReads) << c.expression << ", run " << run;
        }
    }
}

} // namespace
} // namespace hostdb::test
