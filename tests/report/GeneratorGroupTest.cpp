/*
 * Checks group breaks, group totals and page breaks around groups. The fixture builds a report
 * grouped on LOT in which lot footers print a sum that restarts with the lot, while the summary
 * prints one that does not. Tests call build once with their rows, run a Generator and read the
 * totals back out of the printed text, so results are checked on the page and not inside the
 * items. The parameterised tests use the same layout to see on which page a lot starts.
 */
#include "ReportTestSupport.h"

#include "report/model/Calc.h"
#include "report/model/DataText.h"
#include "report/generation/Generator.h"
#include "report/model/Label.h"

#include <gtest/gtest.h>

#include <numeric>

namespace report::test {
namespace {

// Detail rows of 10 mm and a 10 mm lot footer "sum <total>" under a group on LOT; the summary
// prints the grand total "grand <total>".
class GroupTest : public ::testing::Test {
protected:
    // Call it once per test: it adds bands to the same report, which refuses a second detail band.
    // The pipeline is created first because the report is handed a raw pointer to it. The group
    // header is 0 mm high, so a lot takes its rows plus one footer band.
    void build(const std::vector<LotRow>& rows, bool keepTogether)
    {
        pipeline = std::make_unique<MemoryPipeline>(lotPipeline(QStringLiteral("lots"), rows));
        addPageBands(report);
        report.setPipeline(pipeline.get());
        Group& group = report.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("lot"), QStringLiteral("groupHeader"),
                                       0, QStringLiteral("groupFooter"), 10);
        group.setKeepTogether(keepTogether);
        Band& detail = report.addBand(BandKind::Detail, QStringLiteral("detail"), 10);
        auto& id = detail.add<DataText>(QStringLiteral("id"));
        id.setField(QStringLiteral("ID"));
        id.setGeometry(0, 2, 40, 5);

        auto& caption = group.footer().add<Label>(QStringLiteral("sumCaption"));
        caption.setText(QStringLiteral("sum"));
        caption.setGeometry(100, 2, 20, 5);
        auto& lotSum = group.footer().add<Calc>(QStringLiteral("lotSum"));
        lotSum.setField(QStringLiteral("QTY"));
        // Restarts the sum with each lot; grandSum below has no reset group and runs on to the end
        // of the report.
        lotSum.setResetGroup(&group);
        lotSum.setGeometry(120, 2, 30, 5);

        Band& summary = report.addBand(BandKind::Summary, QStringLiteral("summary"), 10);
        auto& grandCaption = summary.add<Label>(QStringLiteral("grandCaption"));
        grandCaption.setText(QStringLiteral("grand"));
        grandCaption.setGeometry(100, 2, 20, 5);
        auto& grand = summary.add<Calc>(QStringLiteral("grandSum"));
        grand.setField(QStringLiteral("QTY"));
        grand.setGeometry(120, 2, 30, 5);
    }

    // The lot totals in printing order.
    QStringList lotSums(const Document& document) const
    {
        QStringList sums;
        for (const Page& page : document.pages()) {
            const auto texts = primitivesOf<TextPrimitive>(page);
            // A total is the text straight after its caption, which works because the caption is
            // added to the footer before the Calc. Stopping one short keeps texts[i + 1] in range.
            for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
                if (texts[i]->text == QStringLiteral("sum"))
                    sums.append(texts[i + 1]->text);
            }
        }
        return sums;
    }

    // Ids run on across lots: sizes {19, 5} give L1 ids 1 to 19 and L2 ids 20 to 24. A size of 0
    // adds no rows, though its lot number is used up.
    std::vector<LotRow> lotsOfSizes(const std::vector<int>& sizes)
    {
        std::vector<LotRow> rows;
        int id = 0;
        for (std::size_t lot = 0; lot < sizes.size(); ++lot) {
            for (int i = 0; i < sizes[lot]; ++i) {
                ++id;
                rows.push_back({QStringLiteral("L%1").arg(lot + 1), id, 1, QString()});
            }
        }
        return rows;
    }

    CLocaleScope locale;
    std::unique_ptr<MemoryPipeline> pipeline;
    Report report{QStringLiteral("groups")};
};

TEST_F(GroupTest, EveryLotEndsWithItsOwnSumsAlsoALotOfOneRow)
{
    build({{"A", 1, 3, {}}, {"A", 2, 4, {}}, {"B", 3, 10, {}}, {"C", 4, 1, {}}, {"C", 5, 2, {}}, {"C", 6, 5, {}}},
          false);
    Generator generator(report);
    generator.generateAll();
    const Document& document = *generator.document();
    ASSERT_EQ(document.pageCount(), 1);
    // 3 + 4, then 10 alone, then 1 + 2 + 5.
    EXPECT_EQ(lotSums(document), (QStringList{"7", "10", "8"}));
    // Footers follow the last row of their lot.
    const QStringList texts = textsOf(document.page(0));
    EXPECT_LT(texts.indexOf("row 2"), texts.indexOf("7"));
    EXPECT_LT(texts.indexOf("7"), texts.indexOf("row 3"));
    EXPECT_LT(texts.indexOf("10"), texts.indexOf("row 4"));
}

TEST_F(GroupTest, GrandTotalEqualsTheSumOfLotTotals)
{
    std::vector<LotRow> rows;
    int expected = 0;
    for (int id = 1; id <= 60; ++id) {
        // Spreads the quantities over 0 to 12: ids 1, 2 and 3 give 7, 1 and 8. The 60 rows add up
        // to 356.
        const int qty = (id * 7) % 13;
        expected += qty;
        rows.push_back({QStringLiteral("L%1").arg(id / 5), id, qty, QString()});
    }
    build(rows, true);
    Generator generator(report);
    generator.generateAll();
    const Document& document = *generator.document();
    int lotTotal = 0;
    for (const QString& sum : lotSums(document))
        lotTotal += sum.toInt();
    EXPECT_EQ(lotTotal, expected);
    const QStringList last = textsOf(document.page(document.pageCount() - 1));
    ASSERT_TRUE(last.contains("grand"));
    EXPECT_EQ(last.at(last.indexOf("grand") + 1), QString::number(expected));
    EXPECT_EQ(lotSums(document).size(), 13); // ids 1-4, then 5 each, then 60 alone
}

struct KeepTogetherCase {
    const char* name;
    bool keepTogether;
    std::vector<int> lotSizes;
    // The sizes of the lots before the last one, added up, plus 1: {17, 5} gives 18.
    int firstRowOfLastLot;
    int expectedPage; // 0-based page of that row
};

class KeepTogetherTest : public GroupTest, public ::testing::WithParamInterface<KeepTogetherCase> {};

TEST_P(KeepTogetherTest, LotThatDoesNotFitTheRestOfThePageStartsTheNextOne)
{
    const KeepTogetherCase& c = GetParam();
    build(lotsOfSizes(c.lotSizes), c.keepTogether);
    Generator generator(report);
    generator.generateAll();
    const Document& document = *generator.document();
    // With sizes {23, 30} the first lot's 24 bands fill page 0 exactly, so row 24 opens page 1
    // although its lot does not fit there either.
    EXPECT_EQ(pageOf(document, QStringLiteral("row %1").arg(c.firstRowOfLastLot)), c.expectedPage);
    const int rowCount = std::accumulate(c.lotSizes.begin(), c.lotSizes.end(), 0);
    // A lot moved to the next page or split between pages must neither lose a row nor print one
    // twice.
    for (int id = 1; id <= rowCount; ++id)
        EXPECT_EQ(countOf(document, QStringLiteral("row %1").arg(id)), 1) << "row " << id;
    EXPECT_EQ(lotSums(document).size(), static_cast<qsizetype>(c.lotSizes.size()));
}

// A page body takes 24 bands of 10 mm; a lot of n rows takes n + 1 bands.
INSTANTIATE_TEST_SUITE_P(
    Lots, KeepTogetherTest,
    ::testing::Values(KeepTogetherCase{"moves_whole", true, {19, 5}, 20, 1}, // 20 bands used, 6 needed
                      KeepTogetherCase{"flows_when_not_kept", false, {19, 5}, 20, 0},
                      KeepTogetherCase{"fits_exactly", true, {17, 5}, 18, 0}, // 18 + 6 = 24
                      // A lot taller than a page starts where it is and goes on, band by band.
                      KeepTogetherCase{"taller_than_a_page", true, {3, 40}, 4, 0},
                      KeepTogetherCase{"taller_than_a_page_after_a_full_one", true, {23, 30}, 24, 1}),
    [](const ::testing::TestParamInfo<KeepTogetherCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace report::test
