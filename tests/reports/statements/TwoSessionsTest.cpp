// Two sessions running R01 for the same line and day at once: the scratch list is per session,
// so neither sees the other's rows and both print the right legends.

#include "R01HostFixture.h"

#include "dac/StatementTrace.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Fixture = R01HostFixture;
using r01::R01Version;
using Totals = std::map<QString, double>;

// One lot counted from identified animals of two destinations and one from corral quantities;
// the head per destination as written.
Totals addDay(Fixture& host)
{
    const int order = host.addOrder();
    const int lot = host.addLot(order, 1, Fixture::kDestinoUE);
    const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(6, 0)));
    host.addCorralItem(receiving, lot, Fixture::kMacho, 3);
    const int permit = host.addPermit(Fixture::Permit(receiving, lot, 501));
    for (const int destination : {Fixture::kDestinoUE, Fixture::kDestinoUE, Fixture::kDestinoChina})
        host.addAnimal(permit, QStringLiteral("F"), destination);

    const int order2 = host.addOrder();
    const int lot2 = host.addLot(order2, 2, Fixture::kDestinoMercadoInterno);
    const int receiving2 = host.addReceiving(order2, QDateTime(Fixture::kDay, QTime(7, 15)), QStringLiteral("BBB2222"));
    host.addCorralItem(receiving2, lot2, Fixture::kMacho, 7);
    host.addPermit(Fixture::Permit(receiving2, lot2, 607));
    return {{QStringLiteral("UE"), 2}, {QStringLiteral("CHN"), 1}, {QStringLiteral("MI"), 7}};
}

bool isScratchListInsert(const QString& sql)
{
    return sql.toUpper().contains(QLatin1String("INSERT INTO DUVRA.CLAUSULA_IN"));
}

class R01TwoSessionsTest : public ::testing::TestWithParam<R01Version> {
protected:
    Fixture host;
    Totals expected = addDay(host);
    std::unique_ptr<TGlobal_Library> second = host.openSession();
};

// The second session has deleted its key 4 rows and is about to insert when the first runs
// its whole refill: with one list for both, each would then hold both sessions' rows.
TEST_P(R01TwoSessionsTest, InterleavedRefillsNeverMixTheScratchLists)
{
    r01::R01ReportData first(host.library(), GetParam());
    r01::R01ReportData other(*second, GetParam());
    bool interleaved = false;
    second->DBXConnection.setTraceHook([&](const dac::TraceEvent& event) {
        if (interleaved || !isScratchListInsert(event.sql))
            return;
        interleaved = true;
        first.openReceiving(Fixture::run(0));
        first.refillScratchList(Fixture::run(0));
    });
    other.openReceiving(Fixture::run(1));
    other.refillScratchList(Fixture::run(1));
    second->DBXConnection.setTraceHook({});
    ASSERT_TRUE(interleaved);

    EXPECT_EQ(scratchListTotals(host.library()), expected);
    EXPECT_EQ(scratchListTotals(*second), expected);
    EXPECT_EQ(habilitationLegend(first), expected);
    EXPECT_EQ(habilitationLegend(other), expected);

    // A later run of one leaves the other's list as it was.
    first.refillScratchList(Fixture::run(1));
    EXPECT_EQ(scratchListTotals(*second), expected);
    EXPECT_EQ(habilitationLegend(other), expected);
}

// Closing one session (and with it its list) does not touch the other's.
TEST_P(R01TwoSessionsTest, ClosingOneSessionKeepsTheOthersList)
{
    r01::R01ReportData other(*second, GetParam());
    other.refillScratchList(Fixture::run(0));
    {
        r01::R01ReportData first(host.library(), GetParam());
        first.refillScratchList(Fixture::run(1));
    }
    host.library().DBXConnection.close();
    EXPECT_EQ(scratchListTotals(*second), expected);
    EXPECT_EQ(habilitationLegend(other), expected);
}

INSTANTIATE_TEST_SUITE_P(Versions, R01TwoSessionsTest, ::testing::Values(R01Version::V8, R01Version::V6),
                         [](const auto& testCase) { return testCase.param == R01Version::V8 ? "V8" : "V6"; });

} // namespace
