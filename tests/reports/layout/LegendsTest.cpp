/*
 * Generates the report from in-memory rows and checks the two legend tables in its summary, for
 * both versions: their rows and totals, and how the page closes up when one or both have no rows.
 * Each test builds a LayoutRun, calls generate() and reads texts, lines and rectangles back from
 * the finished pages. Heights are measured from the summary's top rule, so the detail rows above
 * it don't affect the expected numbers. Lengths are millimetres, and the literals are heights of
 * layout parts that add up.
 */
#include "TestPages.h"

#include "report/model/SubReport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using layouttest::kMargin;
using layouttest::LayoutRun;
using r01::R01Version;

// Compared exactly by rectsFilled, so a change of shade in the layout leaves legendTitleBlocks
// empty and must be repeated here.
const QColor kGrey(0xEE, 0xEE, 0xEE);

class LayoutLegends : public ::testing::TestWithParam<R01Version> {
protected:
    // A fixture member, so it is in place before the test body starts and is released after the
    // body ends.
    layouttest::CLocaleScope locale_;
};

// The summary's top rule: the only horizontal line of the band's full width.
double summaryTop(const report::Page& page)
{
    // The line must run from left to right: from is matched with the left margin and to with the
    // right end. 284.3 is the printable width, A4 landscape's 297 less two margins of 6.35. The
    // first match in page order wins.
    for (const report::Primitive& primitive : page.primitives) {
        const auto* line = std::get_if<report::LinePrimitive>(&primitive);
        if (line != nullptr && line->from.y() == line->to.y() && std::fabs(line->from.x() - kMargin) < 0.01
            && std::fabs(line->to.x() - (kMargin + 284.3)) < 0.01)
            return line->from.y();
    }
    return -1;
}

// Grey title blocks of the legends (the "R01" block is grey too, but narrower).
std::vector<const report::RectPrimitive*> legendTitleBlocks(const report::Page& page)
{
    // Kept in the order the page holds them, which the tests rely on when they take blocks[0] as
    // the upper legend. The width of 153.723 is what tells a legend title from other grey boxes.
    std::vector<const report::RectPrimitive*> blocks;
    for (const auto* rect : layouttest::rectsFilled(page, kGrey)) {
        if (std::fabs(rect->rect.width() - 153.723) < 0.01)
            blocks.push_back(rect);
    }
    return blocks;
}

double lowestBodyRect(const report::Page& page)
{
    // Printable height less the footer's 4.233. Rectangles that reach this height are skipped, so
    // the result is where the body's boxes end; it is 0 when there are none.
    const double footerTop = kMargin + 197.3 - 4.233;
    double lowest = 0;
    for (const report::Primitive& primitive : page.primitives) {
        if (const auto* rect = std::get_if<report::RectPrimitive>(&primitive); rect && rect->rect.bottom() < footerTop)
            lowest = std::max(lowest, rect->rect.bottom());
    }
    return lowest;
}

TEST_P(LayoutLegends, ListsBothLegendsWithTheirTotals)
{
    LayoutRun run(
        GetParam(), {{.lot = 1, .boi = 3, .vaca = 2}},
        {{.prioridade = 1, .sigla = "UE", .descricao = "União Europeia", .qtde = 10},
         {.prioridade = 2, .sigla = "CN", .descricao = "China", .qtde = 5}},
        {{.motivo = 12, .descricao = "Contusão", .qtde = 3}, {.motivo = 31, .descricao = "Fratura", .qtde = 2}});
    const auto document = run.generate();
    // An assertion that stops the test, since page(0) is read next and both legends are measured
    // on that one page.
    ASSERT_EQ(document->pageCount(), 1);
    const report::Page& page = document->page(0);
    for (const char* text : {"Habilitações", "Motivos de Desclassificação", "União Europeia", "China", "CN", "Contusão",
                             "Fratura", "12", "31"})
        EXPECT_NE(layouttest::findText(page, QString::fromUtf8(text)), nullptr) << text;
    EXPECT_EQ(layouttest::findTexts(page, "Código").size(), 2u);
    EXPECT_EQ(layouttest::findTexts(page, "Descrição").size(), 2u);
    const QStringList bold8 = layouttest::textsInFont(page, 8, true);
    // textsInFont returns texts in reading order, so the last four are the two total rows: 10 + 5
    // = 15 for the first legend, 3 + 2 = 5 for the second.
    EXPECT_EQ(bold8.mid(bold8.size() - 4), QStringList({"Total", "15", "Total", "5"}));

    const double top = summaryTop(page);
    // summaryTop gives -1 when it finds no rule; measuring from that would make the positions
    // below meaningless.
    ASSERT_GT(top, 0);
    const auto blocks = legendTitleBlocks(page);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_NEAR(blocks[0]->rect.top(), top + 12.435, 0.01);
    // Title 11.906, two rows of 4.763, total 6.085, then the designed gap of 4.763.
    EXPECT_NEAR(blocks[1]->rect.top(), top + 12.435 + 11.906 + 2 * 4.763 + 6.085 + 4.763, 0.01);
}

// The last box ends at 12.435 + 11.906 + 4.763 + 4.763 = 33.867 below the rule. The total counts
// 4.763 here and not 6.085, because lowestBodyRect measures down to the bottom of a rectangle, not
// to the start of whatever follows.
TEST_P(LayoutLegends, EmptyRejectionLegendIsHiddenAndTakesNoSpace)
{
    LayoutRun run(GetParam(), {{.lot = 1, .boi = 3, .vaca = 2}},
                  {{.prioridade = 1, .sigla = "UE", .descricao = "União Europeia", .qtde = 10}});
    const auto document = run.generate();
    const report::Page& page = document->pages().back();
    EXPECT_EQ(layouttest::countOf(*document, "Motivos de Desclassificação"), 0);
    // Read after generate(), as the visibility is state that the run leaves on the layout.
    EXPECT_FALSE(run.layout.ppRelatorio().item<report::SubReport>("ppSubReport1").isVisible());
    const QStringList bold8 = layouttest::textsInFont(page, 8, true);
    EXPECT_EQ(bold8.mid(bold8.size() - 2), QStringList({"Total", "10"}));
    // The summary ends with the habilitation legend's total row.
    EXPECT_NEAR(lowestBodyRect(page), summaryTop(page) + 12.435 + 11.906 + 4.763 + 4.763, 0.01);
}

TEST_P(LayoutLegends, RejectionLegendComesBackWhenItsRowsDo)
{
    LayoutRun run(GetParam(), {{.lot = 1, .boi = 3, .vaca = 2}},
                  {{.prioridade = 1, .sigla = "UE", .descricao = "União Europeia", .qtde = 10}});
    // This run leaves the sub-report hidden. The row is then added to the same pipeline the layout
    // reads, so the second run passes only if visibility is worked out afresh instead of staying
    // off.
    run.generate();
    layouttest::addMotivo(*run.motivos, {.motivo = 7, .descricao = "Fratura", .qtde = 4});
    const auto document = run.generate();
    EXPECT_EQ(layouttest::countOf(*document, "Motivos de Desclassificação"), 1);
}

TEST_P(LayoutLegends, EmptyHabilitationLegendPrintsNothingAndTheOtherMovesUp)
{
    LayoutRun run(GetParam(), {{.lot = 1, .boi = 3, .vaca = 2}}, {},
                  {{.motivo = 12, .descricao = "Contusão", .qtde = 3}});
    const auto document = run.generate();
    const report::Page& page = document->pages().back();
    EXPECT_EQ(layouttest::countOf(*document, "Habilitações"), 0);
    // The list compares whole strings, so "Total Geral" would not count as "Total".
    EXPECT_EQ(layouttest::textsInFont(page, 8, true).count("Total"), 1);
    // The empty legend takes no height; the designed gap of 4.763 below it stays.
    const auto blocks = legendTitleBlocks(page);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_NEAR(blocks[0]->rect.top(), summaryTop(page) + 12.435 + 4.763, 0.01);
}

// With both legends empty the summary ends 5.556 below its rule, without the gap of 4.763 that
// stays when one legend has rows.
TEST_P(LayoutLegends, WithoutLegendRowsTheSummaryHoldsTheGrandTotalsOnly)
{
    LayoutRun run(GetParam(), {{.lot = 1, .boi = 3, .vaca = 2}});
    const auto document = run.generate();
    const report::Page& page = document->pages().back();
    EXPECT_TRUE(legendTitleBlocks(page).empty());
    EXPECT_FALSE(layouttest::textsInFont(page, 8, true).contains("Total"));
    EXPECT_NE(layouttest::findText(page, "Total Geral"), nullptr);
    EXPECT_NEAR(lowestBodyRect(page), summaryTop(page) + 5.556, 0.01);
}

TEST_P(LayoutLegends, SummaryEventRefreshesTheLegendsBeforeCheckingThem)
{
    LayoutRun run(GetParam(), {{.lot = 1, .boi = 3, .vaca = 2}});
    int refreshes = 0;
    // The rows start empty, so the text can appear only if the callback runs before the legend is
    // judged empty. Clearing first keeps a repeated call from doubling the row, and the counter
    // shows that one generation refreshes once.
    run.layout.setLegendRefresh([&] {
        ++refreshes;
        run.motivos->clear();
        layouttest::addMotivo(*run.motivos, {.motivo = 9, .descricao = "Abate sanitário", .qtde = 1});
    });
    const auto document = run.generate();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(layouttest::countOf(*document, "Abate sanitário"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothVersions, LayoutLegends, ::testing::Values(R01Version::V8, R01Version::V6),
                         [](const auto& testInfo) { return testInfo.param == R01Version::V8 ? "V8" : "V6"; });

} // namespace
