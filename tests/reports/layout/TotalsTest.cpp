/*
 * Checks the sums printed after each lot and at the end of the report, for both layout versions.
 * Each test lays out receiving rows held in memory and reads the sums back from the finished pages
 * as text, picking them out by font alone. Since the texts come in reading order, a lot yields
 * three strings in a row: boi, vaca and their total.
 */
#include "TestPages.h"

#include <gtest/gtest.h>

namespace {

using layouttest::LayoutRun;
using layouttest::Receiving;
using r01::R01Version;

class LayoutTotals : public ::testing::TestWithParam<R01Version> {
protected:
    // gtest builds a new fixture for each test, so the locale is set before the body runs and
    // restored after it.
    layouttest::CLocaleScope locale_;
};

// Lot sums print in Arial 7 bold, the grand sums and "Total Geral" in Arial 9 bold.
QStringList lotSums(const report::Document& document)
{
    QStringList sums;
    for (const report::Page& page : document.pages())
        sums += layouttest::textsInFont(page, 7, true);
    return sums;
}

TEST_P(LayoutTotals, EveryLotEndsWithItsThreeSumsEvenASingleRowLot)
{
    LayoutRun run(GetParam(),
                  {{.lot = 1, .boi = 3, .vaca = 2},
                   {.lot = 1, .boi = 1, .vaca = 0},
                   {.lot = 2, .boi = 4, .vaca = 5},
                   {.lot = 3, .boi = 0, .vaca = 7},
                   {.lot = 3, .boi = 2, .vaca = 2},
                   {.lot = 3, .boi = 1, .vaca = 1}});
    const auto document = run.generate();
    ASSERT_EQ(document->pageCount(), 1);
    EXPECT_EQ(lotSums(*document), QStringList({"4", "2", "6", "4", "5", "9", "3", "10", "13"}));
    // Column titles such as "Lote" share this font. The grand total line is the lowest of them, so
    // its four texts are the last four.
    const QStringList bold9 = layouttest::textsInFont(document->page(0), 9, true);
    EXPECT_EQ(bold9.mid(bold9.size() - 4), QStringList({"Total Geral", "11", "17", "28"}));
}

TEST_P(LayoutTotals, GrandTotalsAreTheSumOfTheLotTotalsAcrossPages)
{
    std::vector<Receiving> rows;
    double boi = 0;
    double vaca = 0;
    for (int lot = 1; lot <= 25; ++lot) {
        // Lots get 2, 3 or 1 rows in turn, 50 in all, enough to need a second page.
        for (int row = 0; row < 1 + lot % 3; ++row) {
            rows.push_back({lot, static_cast<double>(lot % 4), static_cast<double>(row + lot % 5)});
            boi += rows.back().boi;
            vaca += rows.back().vaca;
        }
    }
    LayoutRun run(GetParam(), rows);
    const auto document = run.generate();
    ASSERT_GE(document->pageCount(), 2);

    const QStringList sums = lotSums(*document);
    // Lots 4 and 8, among others, have a boi sum of 0, so 75 texts are found only if zero sums
    // print too.
    ASSERT_EQ(sums.size(), 25 * 3);
    double lotBoi = 0;
    double lotVaca = 0;
    double lotTotal = 0;
    for (qsizetype i = 0; i < sums.size(); i += 3) {
        lotBoi += sums[i].toDouble();
        lotVaca += sums[i + 1].toDouble();
        lotTotal += sums[i + 2].toDouble();
    }
    EXPECT_EQ(lotBoi, boi);
    EXPECT_EQ(lotVaca, vaca);
    const report::Page& last = document->pages().back();
    const QStringList bold9 = layouttest::textsInFont(last, 9, true);
    EXPECT_EQ(
        bold9.mid(bold9.size() - 4),
        QStringList({"Total Geral", QString::number(lotBoi), QString::number(lotVaca), QString::number(lotTotal)}));
    EXPECT_EQ(layouttest::countOf(*document, "Total Geral"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, LayoutTotals, ::testing::Values(R01Version::V8, R01Version::V6),
                         [](const auto& testInfo) { return testInfo.param == R01Version::V8 ? "V8" : "V6"; });

} // namespace
