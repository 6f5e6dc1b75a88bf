/*
 * Checks how ReportViewer moves between pages and what it announces when it does. Each table case
 * starts on a known page of a generated three-page report, runs one request and compares the page,
 * the signal and the status text. Two further tests use a viewer without the fixture: one has no
 * pages at all, the other shows a document built by hand. In the cases here a request is answered
 * with a signal even when the page stays the same.
 */
#include "ViewerTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using report::ReportViewer;

namespace {

struct PagingCase {
    const char* name;
    int startPage;
    // Holds either a pointer to a ReportViewer member function or a lambda; std::function calls
    // both with the viewer as argument, so requests with and without a page number share one
    // table.
    std::function<void(ReportViewer&)> action;
    int expectedPage;
};

// Twelve rows, five to a page: pages 1 to 3, generated to the end before each case.
class ViewerPagingTest : public ::testing::TestWithParam<PagingCase> {
protected:
    void SetUp() override
    {
        viewer.setReport(&source.report);
        viewer.generate();
        // Generation advances only while the event loop runs, so the page count is not final until
        // this returns true.
        ASSERT_TRUE(viewer_test::finishGeneration(viewer));
        ASSERT_EQ(viewer.pageCount(), 3);
    }

    // Declared before the viewer so that it is destroyed after it; the viewer is given a pointer
    // to this report.
    viewer_test::SmallReport source{12};
    ReportViewer viewer;
};

TEST_P(ViewerPagingTest, MovesToTheExpectedPageAndSaysSo)
{
    const PagingCase& c = GetParam();
    viewer.goToPage(c.startPage);
    // The spy is attached after the move to the start page, so that move is not counted and the
    // action alone must produce the single signal.
    QSignalSpy changed(&viewer, &ReportViewer::pageChanged);

    c.action(viewer);

    EXPECT_EQ(viewer.currentPage(), c.expectedPage);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), c.expectedPage);
    EXPECT_EQ(viewer.status(), QStringLiteral("Page %1 of 3").arg(c.expectedPage));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ViewerPagingTest,
    ::testing::Values(PagingCase{"FirstFromLast", 3, &ReportViewer::firstPage, 1},
                      PagingCase{"LastFromFirst", 1, &ReportViewer::lastPage, 3},
                      PagingCase{"NextFromFirst", 1, &ReportViewer::nextPage, 2},
                      PagingCase{"NextOnLastStays", 3, &ReportViewer::nextPage, 3},
                      PagingCase{"PriorFromLast", 3, &ReportViewer::previousPage, 2},
                      PagingCase{"PriorOnFirstStays", 1, &ReportViewer::previousPage, 1},
                      PagingCase{"GotoMiddle", 1, [](ReportViewer& v) { v.goToPage(2); }, 2},
                      PagingCase{"GotoZeroIsFirst", 3, [](ReportViewer& v) { v.goToPage(0); }, 1},
                      PagingCase{"GotoNegativeIsFirst", 2, [](ReportViewer& v) { v.goToPage(-7); }, 1},
                      PagingCase{"GotoPastTheEndIsLast", 1, [](ReportViewer& v) { v.goToPage(99); }, 3},
                      PagingCase{"GotoLargestIntIsLast", 1, [](ReportViewer& v) { v.goToPage(INT_MAX); }, 3},
                      // A page box that asked for page 99 while on the last page learns where the viewer is.
                      PagingCase{"GotoPastTheEndFromLastStillSignals", 3, [](ReportViewer& v) { v.goToPage(99); }, 3}),
    [](const ::testing::TestParamInfo<PagingCase>& test) { return std::string(test.param.name); });

TEST(ViewerPagingEmpty, WithoutPagesPagingStaysAtZero)
{
    ReportViewer viewer;
    QSignalSpy changed(&viewer, &ReportViewer::pageChanged);
    viewer.nextPage();
    viewer.goToPage(5);
    EXPECT_EQ(viewer.currentPage(), 0);
    // One signal for each of the two requests, though the page stays at 0.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_THROW(viewer.generate(), report::ReportError); // no report bound
}

TEST(ViewerPagingDocument, ShowsADocumentMadeElsewhere)
{
    auto document = std::make_shared<report::Document>(QStringLiteral("Arquivo"));
    // Page numbers start at 1, in step with what currentPage() and the status text report.
    for (int number = 1; number <= 2; ++number)
        document->addPage(report::Page{number, QSizeF(297, 210), {}});
    document->setComplete(true);

    ReportViewer viewer;
    QSignalSpy changed(&viewer, &ReportViewer::pageChanged);
    viewer.showDocument(document);
    EXPECT_EQ(viewer.currentPage(), 1);
    // Showing the document moves from page 0 to page 1 and is announced once, before paging is
    // asked for.
    EXPECT_EQ(changed.count(), 1);
    viewer.lastPage();
    EXPECT_EQ(viewer.currentPage(), 2);
    EXPECT_EQ(viewer.status(), QStringLiteral("Page 2 of 2"));
}

} // namespace
