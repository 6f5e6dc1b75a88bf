/*
 * Checks child reports placed in the summary of a main report: their rows and totals, the space
 * they take or give up, and how they cross a page end. The constructor builds the main report with
 * two legends, B positioned relative to A; tests then fill the three pipelines, generate and
 * measure the printed text. The number of main rows decides how far down the summary starts, and
 * the printed length of A decides where B starts. A child without rows prints nothing and gives up
 * its space.
 */
#include "ReportTestSupport.h"

#include "report/model/Calc.h"
#include "report/model/DataText.h"
#include "report/generation/Generator.h"
#include "report/model/Label.h"
#include "report/model/SubReport.h"

#include <gtest/gtest.h>

namespace report::test {
namespace {

// Two legends in the summary, as child reports: a 10 mm title, a 5 mm row per code and a 6 mm
// summary "Total <letter>" with the sum of QTY. Legend B is placed relative to legend A with a
// designed gap of 5 mm. The main report prints 10 mm rows; the page body starts at 30 mm.
class SubReportTest : public ::testing::Test {
protected:
    SubReportTest()
        : mainRows(QStringLiteral("main"), {QStringLiteral("ID")})
        , legendA(QStringLiteral("legendA"), {QStringLiteral("CODE"), QStringLiteral("QTY")})
        , legendB(QStringLiteral("legendB"), {QStringLiteral("CODE"), QStringLiteral("QTY")})
    {
        addPageBands(report);
        report.setPipeline(&mainRows);
        Band& detail = report.addBand(BandKind::Detail, QStringLiteral("detail"), 10);
        auto& id = detail.add<DataText>(QStringLiteral("id"));
        id.setField(QStringLiteral("ID"));
        id.setGeometry(0, 2, 40, 5);

        Band& summary = report.addBand(BandKind::Summary, QStringLiteral("summary"), 25);
        // The designed 25 mm hold the two 5 mm boxes; Dynamic lets the band grow to what the
        // children print.
        summary.setHeightRule(HeightRule::Dynamic);
        auto& caption = summary.add<Label>(QStringLiteral("grand"));
        caption.setText(QStringLiteral("Grand"));
        caption.setGeometry(0, 0, 30, 5);
        subA = &addLegend(summary, QStringLiteral("A"), legendA, 10);
        subB = &addLegend(summary, QStringLiteral("B"), legendB, 20);
        // A is designed to end at 15 and B to start at 20, so B keeps 5 mm below wherever A ends.
        // A has to be added first for its address to exist.
        subB->setShiftRelativeTo(subA);
    }

    // Builds one legend and returns a reference to the SubReport made by the band, which the
    // fixture keeps as a pointer. The letter goes into each band and item name to tell the two
    // legends apart.
    SubReport& addLegend(Band& band, const QString& letter, MemoryPipeline& rows, double top)
    {
        auto& sub = band.add<SubReport>(QStringLiteral("sub") + letter);
        sub.setGeometry(0, top, 190, 5);
        Report& child = sub.report();
        child.setPipeline(&rows);
        Band& title = child.addBand(BandKind::Title, QStringLiteral("title") + letter, 10);
        auto& heading = title.add<Label>(QStringLiteral("heading") + letter);
        heading.setText(QStringLiteral("Legend ") + letter);
        heading.setGeometry(0, 2, 60, 5);
        Band& detail = child.addBand(BandKind::Detail, QStringLiteral("detail") + letter, 5);
        auto& code = detail.add<DataText>(QStringLiteral("code") + letter);
        code.setField(QStringLiteral("CODE"));
        code.setGeometry(0, 0.5, 40, 4);
        Band& summary = child.addBand(BandKind::Summary, QStringLiteral("summary") + letter, 6);
        auto& total = summary.add<Label>(QStringLiteral("total") + letter);
        total.setText(QStringLiteral("Total ") + letter);
        total.setGeometry(0, 0.5, 30, 4);
        auto& sum = summary.add<Calc>(QStringLiteral("sum") + letter);
        // Without a reset group the sum covers all rows of its own child report.
        sum.setField(QStringLiteral("QTY"));
        sum.setGeometry(50, 0.5, 30, 4);
        return sub;
    }

    // Appends without clearing, so a second call in one test needs clear() first. Quantities are i
    // for A and 10 x i for B: counts 3 and 2 give totals 6 and 30.
    void fill(int mainCount, int countA, int countB)
    {
        for (int i = 1; i <= mainCount; ++i)
            mainRows.addRow({QStringLiteral("main %1").arg(i)});
        for (int i = 1; i <= countA; ++i)
            legendA.addRow({QStringLiteral("A-%1").arg(i), i});
        for (int i = 1; i <= countB; ++i)
            legendB.addRow({QStringLiteral("B-%1").arg(i), 10 * i});
    }

    std::shared_ptr<Document> generate()
    {
        Generator generator(report);
        generator.generateAll();
        // The document is shared, so it outlives the local generator.
        return generator.document();
    }

    static QString after(const Page& page, const QString& text)
    {
        const QStringList texts = textsOf(page);
        const qsizetype at = texts.indexOf(text);
        // Empty when the text is missing or is the last on the page. For a total this reads the
        // Calc, which is added right after its label.
        return at >= 0 && at + 1 < texts.size() ? texts.at(at + 1) : QString();
    }

    CLocaleScope locale;
    MemoryPipeline mainRows;
    MemoryPipeline legendA;
    MemoryPipeline legendB;
    // Declared after the pipelines, so it is destroyed before the rows that it and its children
    // were pointed to.
    Report report{QStringLiteral("main")};
    SubReport* subA = nullptr;
    SubReport* subB = nullptr;
};

// Summary top: 30 + 2 rows of 10 = 50. Legend A: 10 + 3 x 5 + 6 = 31 mm from 60.
constexpr double kSummaryTop = 50;
// Each legend's heading sits 2 mm below the top of its title band.
constexpr double kLabelOffset = 2;

TEST_F(SubReportTest, ChildReportsListEveryRowWithTheirOwnTotals)
{
    fill(2, 3, 2);
    const auto document = generate();
    ASSERT_EQ(document->pageCount(), 1);
    const Page& page = document->page(0);
    for (const char* code : {"A-1", "A-2", "A-3", "B-1", "B-2"})
        EXPECT_NE(findText(page, QString::fromLatin1(code)), nullptr) << code;
    EXPECT_EQ(after(page, QStringLiteral("Total A")), QStringLiteral("6"));
    EXPECT_EQ(after(page, QStringLiteral("Total B")), QStringLiteral("30"));

    const TextPrimitive* headingA = findText(page, QStringLiteral("Legend A"));
    const TextPrimitive* headingB = findText(page, QStringLiteral("Legend B"));
    ASSERT_NE(headingA, nullptr);
    ASSERT_NE(headingB, nullptr);
    EXPECT_NEAR(headingA->box.top(), kSummaryTop + 10 + kLabelOffset, 1e-6);
    // B keeps its designed gap of 5 mm below A's 31 mm.
    EXPECT_NEAR(headingB->box.top(), kSummaryTop + 10 + 31 + 5 + kLabelOffset, 1e-6);
}

TEST_F(SubReportTest, HiddenOrEmptySubReportClosesItsSpace)
{
    struct Case {
        const char* name;
        bool hideA;
        int rowsA;
    };
    for (const Case& c : {Case{"hidden", true, 3}, Case{"without rows", false, 0}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the rows of the first must go, and A's visibility is
        // set anew each time.
        mainRows.clear();
        legendA.clear();
        legendB.clear();
        fill(2, c.rowsA, 2);
        subA->setVisible(!c.hideA);
        const auto document = generate();
        const Page& page = document->page(0);
        EXPECT_EQ(findText(page, QStringLiteral("Legend A")), nullptr);
        EXPECT_EQ(findText(page, QStringLiteral("Total A")), nullptr);
        EXPECT_EQ(findText(page, QStringLiteral("A-1")), nullptr);
        const TextPrimitive* headingB = findText(page, QStringLiteral("Legend B"));
        ASSERT_NE(headingB, nullptr);
        // B moves up by A's designed 5 mm: from 20 to 15 in the band.
        EXPECT_NEAR(headingB->box.top(), kSummaryTop + 15 + kLabelOffset, 1e-6);
    }
}

TEST_F(SubReportTest, SummaryEventHidesAnEmptyLegendAndTheSummaryEndsAfterTheOther)
{
    fill(2, 3, 0);
    int summaryEvents = 0;
    report.band(BandKind::Summary)->setBeforePrint([&] {
        ++summaryEvents;
        // Runs before the summary is laid out, in time to take legend B out of it.
        subB->setVisible(legendB.rowCount() > 0);
    });
    const auto document = generate();
    EXPECT_EQ(summaryEvents, 1);
    EXPECT_FALSE(subB->isVisible());
    const Page& page = document->page(0);
    EXPECT_EQ(findText(page, QStringLiteral("Legend B")), nullptr);
    EXPECT_EQ(after(page, QStringLiteral("Total A")), QStringLiteral("6"));
}

TEST_F(SubReportTest, ChildReportWithoutRowsPrintsNothingAtAll)
{
    fill(2, 0, 0);
    const auto document = generate();
    const QStringList texts = textsOf(document->page(0));
    // The full text of the page: not even the children's titles and Total labels print. The
    // closing 1 is the page number.
    EXPECT_EQ(texts, (QStringList{"Header", "main 1", "main 2", "Grand", "1"}));
}

class SubReportKeepTogetherTest : public SubReportTest, public ::testing::WithParamInterface<bool> {};

// 18 main rows leave 67 mm for the summary: legend A ends at 41, legend B (66 mm) starts at 46.
TEST_P(SubReportKeepTogetherTest, KeptLegendMovesWholeToTheNextPageOthersContinue)
{
    const bool keep = GetParam();
    subB->setKeepTogether(keep);
    // Legend B needs 10 + 50 + 6 = 66 mm and finds 21: when not kept, its title, B-1 and B-2 use
    // 20 and B-3 goes to page 1; when kept, it moves whole.
    fill(18, 3, 10);
    const auto document = generate();
    ASSERT_EQ(document->pageCount(), 2);
    EXPECT_EQ(pageOf(*document, QStringLiteral("Grand")), 0);
    EXPECT_EQ(pageOf(*document, QStringLiteral("Total A")), 0);
    EXPECT_EQ(pageOf(*document, QStringLiteral("Legend B")), keep ? 1 : 0);
    EXPECT_EQ(pageOf(*document, QStringLiteral("B-1")), keep ? 1 : 0);
    EXPECT_EQ(pageOf(*document, QStringLiteral("Total B")), 1);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(countOf(*document, QStringLiteral("B-%1").arg(i)), 1) << i;
    // What continues starts at the top of the next page's body.
    const auto texts = primitivesOf<TextPrimitive>(document->page(1));
    ASSERT_GE(texts.size(), 2u);
    // texts[0] is the page header. The first body text is the heading, 2 mm down, when B is kept,
    // and otherwise a code, 0.5 mm down.
    EXPECT_NEAR(texts[1]->box.top(), 30 + (keep ? kLabelOffset : 0.5), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(KeepTogether, SubReportKeepTogetherTest, ::testing::Bool());

} // namespace
} // namespace report::test
