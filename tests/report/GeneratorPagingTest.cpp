/*
 * Checks how a Generator breaks rows into pages, reports progress, stops on request and rejects a
 * broken layout. The fixture sets up page bands, a pipeline without rows and a 10 mm detail band;
 * tests add the rows they need before generating. Pages come either one at a time through
 * generateNextPage or in one go through generateAll, and the document can be read between the
 * calls. The error cases each spoil the valid layout in one way and look for the message; the last
 * test checks the report model without generating.
 */
#include "ReportTestSupport.h"

#include "report/model/DataText.h"
#include "report/model/Memo.h"
#include "report/generation/Generator.h"
#include "report/model/ReportError.h"

#include <gtest/gtest.h>

#include <atomic>

namespace report::test {
namespace {

// 24 detail rows of 10 mm fit the 247 mm body of a page.
class PagingTest : public ::testing::Test {
protected:
    PagingTest() : rows(QStringLiteral("rows"), {QStringLiteral("ID")})
    {
        addPageBands(report);
        report.setPipeline(&rows);
        Band& detail = report.addBand(BandKind::Detail, QStringLiteral("detail"), 10);
        auto& id = detail.add<DataText>(QStringLiteral("id"));
        // The column is called ID; the rows print all the same, so fields are matched without
        // regard to case.
        id.setField(QStringLiteral("id"));
        id.setGeometry(0, 2, 40, 5);
    }

    void addRows(int count)
    {
        for (int i = 1; i <= count; ++i)
            rows.addRow({QStringLiteral("row %1").arg(i)});
    }

    CLocaleScope locale;
    MemoryPipeline rows;
    Report report{QStringLiteral("paging")};
};

TEST_F(PagingTest, RowsFillPagesInOrderAndEveryFooterShowsItsPageNumber)
{
    addRows(50);
    Generator generator(report);
    generator.generateAll();
    const Document& document = *generator.document();

    ASSERT_EQ(document.pageCount(), 3); // 24 + 24 + 2 rows
    EXPECT_TRUE(document.isComplete());
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(document.page(page).number, page + 1);
        EXPECT_EQ(document.page(page).size, QSizeF(210, 297));
        // Finds the footer's number and not a row, since findText compares whole texts: "row 1"
        // does not count as "1".
        const TextPrimitive* number = findText(document.page(page), QString::number(page + 1));
        ASSERT_NE(number, nullptr) << "page " << page + 1;
        EXPECT_GT(number->box.top(), 277); // in the footer, inside the bottom margin's edge
        EXPECT_NEAR(number->box.right(), 200, 1e-6); // right-aligned at the box's right edge
        EXPECT_EQ(countOf(document, QStringLiteral("Header")), 3);
    }
    EXPECT_EQ(pageOf(document, QStringLiteral("row 24")), 0);
    EXPECT_EQ(pageOf(document, QStringLiteral("row 25")), 1);
    EXPECT_EQ(pageOf(document, QStringLiteral("row 50")), 2);
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(countOf(document, QStringLiteral("row %1").arg(i)), 1) << i;
}

TEST_F(PagingTest, ReportWithoutRowsIsOneBlankPage)
{
    Generator generator(report);
    generator.generateAll();
    ASSERT_EQ(generator.document()->pageCount(), 1);
    // Without rows even the page header and footer stay away, yet the page keeps its size.
    EXPECT_TRUE(generator.document()->page(0).primitives.empty());
    EXPECT_EQ(generator.document()->page(0).size, QSizeF(210, 297));
}

TEST_F(PagingTest, ReportWithoutRowsMayHaveNoPages)
{
    report.settings().noData = NoDataBehavior::NoPages;
    Generator generator(report);
    generator.generateAll();
    EXPECT_EQ(generator.document()->pageCount(), 0);
    // No pages still counts as a completed generation, which sets it apart from a cancelled one.
    EXPECT_TRUE(generator.document()->isComplete());
}

TEST_F(PagingTest, PagesComeOneAtATimeWithProgress)
{
    addRows(50);
    Generator generator(report);
    std::vector<int> progress;
    generator.setProgressCallback([&progress](int pages) { progress.push_back(pages); });

    ASSERT_TRUE(generator.generateNextPage());
    EXPECT_EQ(generator.document()->pageCount(), 1);
    EXPECT_FALSE(generator.document()->isComplete());
    ASSERT_TRUE(generator.generateNextPage());
    ASSERT_TRUE(generator.generateNextPage());
    // Three calls make the pages of 24, 24 and 2 rows; the fourth finds nothing left, returns
    // false and reports no progress.
    EXPECT_FALSE(generator.generateNextPage());
    EXPECT_TRUE(generator.isFinished());
    EXPECT_TRUE(generator.document()->isComplete());
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
}

TEST_F(PagingTest, CancelFlagStopsBetweenPagesAndKeepsWhatWasMade)
{
    addRows(50);
    Generator generator(report);
    std::atomic<bool> cancel = false;
    generator.setCancelFlag(&cancel);
    // Sets the flag as page 1 is reported, so generation stops before page 2. The finished page
    // stays in the document, which remains incomplete.
    generator.setProgressCallback([&cancel](int) { cancel = true; });
    generator.generateAll();
    EXPECT_TRUE(generator.isCancelled());
    EXPECT_FALSE(generator.isFinished());
    EXPECT_EQ(generator.document()->pageCount(), 1);
    EXPECT_FALSE(generator.document()->isComplete());
}

TEST_F(PagingTest, NewGenerationStartsFreshAndLeavesTheOldDocumentToItsHolders)
{
    addRows(30);
    Generator generator(report);
    generator.generateAll();
    // Holding a shared pointer keeps this document alive once start() has the generator make
    // another.
    const std::shared_ptr<Document> first = generator.document();
    generator.start();
    generator.generateAll();
    EXPECT_NE(first, generator.document());
    // Different objects with equal content: the second run over the same 30 rows starts again at
    // row 1.
    EXPECT_EQ(*first, *generator.document());
}

// breakLayout changes a valid report so that generating fails; expected is text the error message
// must contain and need not be all of it.
struct LayoutErrorCase {
    const char* name;
    std::function<void(Report&, MemoryPipeline&)> breakLayout;
    const char* expected;
};

class LayoutErrorTest : public PagingTest, public ::testing::WithParamInterface<LayoutErrorCase> {};

TEST_P(LayoutErrorTest, NamesWhatIsMissingAndWhere)
{
    addRows(3);
    GetParam().breakLayout(report, rows);
    // The generator is built outside the try block: the error has to come from generateAll, not
    // from the constructor.
    Generator generator(report);
    try {
        generator.generateAll();
        FAIL() << "expected a ReportError";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().expected))) << error.what();
    }
}

// In header_fills_page a 270 mm header on a 297 mm page leaves 27 mm, of which the footer and
// bottom margin take 20, so a 10 mm row has no room.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutErrorTest,
    ::testing::Values(LayoutErrorCase{"unknown_field",
                                      [](Report& r, MemoryPipeline&) {
                                          r.item<DataText>(QStringLiteral("id")).setField(QStringLiteral("NOPE"));
                                      },
                                      "item id reads field NOPE, which pipeline rows does not have (its columns: ID)"},
                      LayoutErrorCase{"unknown_break_field",
                                      [](Report& r, MemoryPipeline&) {
                                          r.addGroup(QStringLiteral("g"), QStringLiteral("LOTE"), QStringLiteral("gh"),
                                                     0, QStringLiteral("gf"), 5);
                                      },
                                      "group g reads field LOTE"},
                      LayoutErrorCase{"no_pipeline", [](Report& r, MemoryPipeline&) { r.setPipeline(nullptr); },
                                      "Report paging has no pipeline"},
                      LayoutErrorCase{"header_fills_page",
                                      [](Report& r, MemoryPipeline&) { r.band(BandKind::PageHeader)->setHeight(270); },
                                      "page header and footer leave"}),
    [](const ::testing::TestParamInfo<LayoutErrorCase>& testCase) { return std::string(testCase.param.name); });

TEST(ReportModelTest, ItemsAreFoundByNameAndKindIncludingChildReports)
{
    Report report(QStringLiteral("r"));
    Band& detail = report.addBand(BandKind::Detail, QStringLiteral("d"), 5);
    detail.add<DataText>(QStringLiteral("ppDBText4"));
    EXPECT_EQ(&report.item<DataText>(QStringLiteral("ppDBText4")), detail.findItem(QStringLiteral("ppDBText4")));
    // The name exists but belongs to a DataText, so a lookup as Memo fails just like a missing
    // name.
    EXPECT_THROW(report.item<Memo>(QStringLiteral("ppDBText4")), ReportError);
    EXPECT_THROW(report.item<DataText>(QStringLiteral("ppMissing")), ReportError);
    EXPECT_THROW(report.addBand(BandKind::Detail, QStringLiteral("again"), 5), ReportError);
    // Group bands come from addGroup, which ties them to a break field; addBand refuses them, as
    // it refuses a second detail band.
    EXPECT_THROW(report.addBand(BandKind::GroupFooter, QStringLiteral("gf"), 5), ReportError);
}

} // namespace
} // namespace report::test
