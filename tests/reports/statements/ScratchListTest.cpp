/*
 * Checks the scratch list that refillScratchList writes for a line and day. addDay fills a fixture
 * database and returns the head it expects per destination; the tests compare that map with the
 * stored list, with sums over the receiving rows and with the habilitation legend. The list
 * belongs to the database session of host.library(), so data objects on that library share it, and
 * it has to be refilled before the list or its legend is read.
 */
#include "R01HostFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Fixture = R01HostFixture;
using r01::R01Version;
using Totals = std::map<QString, double>;

// Adds up with += because one destination can fill several rows: version 8 gives the MI lot of
// addDay one row per plate, 7 and 4, which meet here as 11.
Totals receivingTotals(Fixture& host, R01Version version, double mode)
{
    r01::R01ReportData data(host.library(), version);
    data.openReceiving(Fixture::run(mode));
    Totals totals;
    for (const R01Row& row : fetchRows(data.Q_Relatorio))
        totals[row.value("SIGLA").toString()] += row.value("QUANTIDADE_TOTAL").toDouble();
    return totals;
}

// Two lots: one counted from identified animals of three destinations, one from corral
// quantities over two permits with different plates; returns the head per destination as the
// rows were written.
Totals addDay(Fixture& host)
{
    Totals expected;
    const int order = host.addOrder();
    const int lot = host.addLot(order, 1, Fixture::kDestinoUE);
    const int receiving = host.addReceiving(order, QDateTime(Fixture::kDay, QTime(6, 0)));
    host.addCorralItem(receiving, lot, Fixture::kMacho, 6);
    const int permit = host.addPermit(Fixture::Permit(receiving, lot, 501));
    const std::pair<int, const char*> animals[] = {{Fixture::kDestinoUE, "UE"},
                                                   {Fixture::kDestinoUE, "UE"},
                                                   {Fixture::kDestinoChina, "CHN"},
                                                   {Fixture::kDestinoSemPrioridade, "SP"},
                                                   {Fixture::kDestinoSemPrioridade, "SP"},
                                                   {Fixture::kDestinoSemRastreio, "NR"}};
    for (const auto& [destination, sigla] : animals) {
        host.addAnimal(permit, QStringLiteral("F"), destination);
        // NR animals are left out of the expected map altogether. The six animals therefore give
        // UE 2, CHN 1 and SP 2, five head, and since whole maps are compared, an NR key would fail
        // even with a count of 0.
        if (QLatin1String(sigla) != QLatin1String("NR"))
            expected[QString::fromLatin1(sigla)] += 1;
    }

    const int order2 = host.addOrder();
    const int lot2 = host.addLot(order2, 2, Fixture::kDestinoMercadoInterno);
    // These permits get no animals, so their head comes from the corral quantities: 7 + 4 = 11
    // under MI.
    for (const auto& [plate, head] : {std::pair{"AAA1111", 7}, std::pair{"BBB2222", 4}}) {
        const int r = host.addReceiving(order2, QDateTime(Fixture::kDay, QTime(7, 15)), QString::fromLatin1(plate));
        host.addCorralItem(r, lot2, Fixture::kMacho, head);
        host.addPermit(Fixture::Permit(r, lot2, 600 + head));
        expected[QStringLiteral("MI")] += head;
    }
    return expected;
}

TEST(R01ScratchList, HoldsTheHeadPerDestinationWhateverTheListingMode)
{
    Fixture host;
    const Totals expected = addDay(host);
    r01::R01ReportData data(host.library(), R01Version::V8);
    for (const double mode : {0.0, 1.0}) {
        SCOPED_TRACE(mode);
        // The second pass refills a list that still holds the first pass's rows. If they were not
        // replaced, UE would read 4 instead of 2.
        data.refillScratchList(Fixture::run(mode));
        EXPECT_EQ(scratchListTotals(host.library()), expected);
        EXPECT_EQ(receivingTotals(host, R01Version::V8, mode), expected);
        EXPECT_EQ(receivingTotals(host, R01Version::V6, mode), expected);
    }
}

TEST(R01ScratchList, GivesTheSameLegendOnEveryRun)
{
    Fixture host;
    Totals expected = addDay(host);
    expected.erase(QStringLiteral("SP")); // counted in the list, but without priority
    r01::R01ReportData data(host.library(), R01Version::V8);
    data.refillScratchList(Fixture::run(1));
    EXPECT_EQ(habilitationLegend(data), expected);
    data.refillScratchList(Fixture::run(1));
    EXPECT_EQ(habilitationLegend(data), expected);
    EXPECT_EQ(scratchListTotals(host.library()).count(QStringLiteral("SP")), 1u);

    std::vector<R01Row> rows = fetchRows(data.qLegendaHabilitacoes);
    // Stops the test before rows are indexed when the count is off. UE is first and MI last, which
    // leaves CHN for the middle row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value("SIGLA").toString(), QStringLiteral("UE"));
    EXPECT_EQ(rows[0].value("DESCRICAO").toString(), QStringLiteral("União Europeia"));
    EXPECT_EQ(rows[2].value("SIGLA").toString(), QStringLiteral("MI"));
}

TEST(R01ScratchList, IsLeftEmptyByADayWithoutRows)
{
    Fixture host;
    addDay(host);
    r01::R01ReportData data(host.library(), R01Version::V8);
    data.refillScratchList(Fixture::run(1));
    // Makes sure there is something to remove; otherwise the empty list after the next refill
    // would prove nothing.
    ASSERT_FALSE(scratchListTotals(host.library()).empty());

    data.refillScratchList(Fixture::run(1, Fixture::kDay.addDays(1)));
    EXPECT_TRUE(scratchListTotals(host.library()).empty());
    data.openLegends(Fixture::kLine, Fixture::kDay.addDays(1));
    EXPECT_TRUE(data.qLegendaHabilitacoes.isEmpty());
}

} // namespace
