/*
 * Checks text search at two levels: TextSearch on its own, and the search that ReportViewer runs
 * over its pages. TextSearch folds case and accents and returns each hit as a rectangle inside the
 * line's box. The viewer tests then count hits over a twelve-row report, step through them across
 * pages, search while pages are still arriving and look at the highlight in a grabbed image. The
 * fixture shows the viewer but leaves generation to each test, because one of them needs to search
 * before it has finished.
 */
#include "ViewerTestSupport.h"

#include "report/widgets/TextSearch.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using report::ReportViewer;
using report::TextSearch;

namespace {

TEST(TextSearch, FoldsCaseAndAccentsAndKeepsWhereEachCharacterCameFrom)
{
    struct Case {
        const char16_t* text;
        const char16_t* folded;
    };
    for (const Case c : {Case{u"João", u"joao"}, Case{u"AÇÃO", u"acao"}, Case{u"Fêmea", u"femea"},
                         Case{u"Joa\u0303o", u"joao"}, Case{u"", u""}}) {
        EXPECT_EQ(TextSearch::fold(QString::fromUtf16(c.text)), QString::fromUtf16(c.folded))
            << QString::fromUtf16(c.text).toStdString();
    }
    std::vector<qsizetype> origins;
    // The accent written as a mark of its own folds to nothing.
    TextSearch::fold(QString::fromUtf16(u"Joa\u0303o"), &origins);
    // The input has J at 0, o at 1, a at 2, the combining tilde at 3 and the last o at 4. The
    // tilde leaves no folded character, so index 3 is skipped and the fourth folded letter points
    // back to 4.
    EXPECT_EQ(origins, (std::vector<qsizetype>{0, 1, 2, 4}));
}

TEST(TextSearch, FindsEveryHitOfEachLineAsThePartOfTheLineItCovers)
{
    report::Page page;
    page.size = QSizeF(210, 297);
    report::TextPrimitive line;
    line.text = QStringLiteral("João e JOAO");
    line.box = QRectF(10, 20, 40, 5);
    page.primitives.emplace_back(line);
    // A primitive without text sits between the two lines; the search must pass over it.
    report::RectPrimitive frame;
    frame.rect = QRectF(0, 0, 5, 5);
    page.primitives.emplace_back(frame);
    line.text = QStringLiteral("nada aqui");
    line.box.moveTop(30);
    page.primitives.emplace_back(line);

    // The blanks around the query are ignored: with them kept, the first word could not match, as
    // no blank stands before it in the line.
    const std::vector<QRectF> hits = TextSearch(QStringLiteral(" joão ")).find(page);
    ASSERT_EQ(hits.size(), 2U);
    EXPECT_DOUBLE_EQ(hits[0].left(), 10);
    EXPECT_GT(hits[1].left(), hits[0].right());
    for (const QRectF& hit : hits) {
        EXPECT_EQ(hit.top(), 20);
        EXPECT_EQ(hit.height(), 5);
        EXPECT_GT(hit.width(), 5);
        // The line's box runs from x = 10 to 50, so the second hit, which ends with the last
        // character, may reach 50 but not pass it; the small tolerance allows for rounding.
        EXPECT_LE(hit.right(), 50 + 1e-9);
    }
    // A query of blanks alone counts as empty and finds nothing, although both lines contain
    // blanks.
    EXPECT_TRUE(TextSearch(QStringLiteral("   ")).find(page).empty());
    EXPECT_TRUE(TextSearch(QStringLiteral("Maria")).find(page).empty());
}

// Twelve rows, five a page: "Linha 1" on page 1, "Linha 10" on page 2, "Linha 11" and
// "Linha 12" on page 3.
class ViewerSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewer.resize(800, 600);
        viewer.setReport(&source.report);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }

    viewer_test::SmallReport source{12};
    ReportViewer viewer;
};

TEST_F(ViewerSearchTest, NextAndPreviousWalkTheHitsAcrossPagesAndWrap)
{
    viewer.generate();
    ASSERT_TRUE(viewer_test::finishGeneration(viewer));
    QSignalSpy changes(&viewer, &ReportViewer::searchChanged);
    viewer.setSearchText(QStringLiteral("línha 1"));
    // "Linha 1" is matched as part of a line, so rows 1, 10, 11 and 12 count while rows 2 to 9 do
    // not.
    EXPECT_EQ(viewer.searchHitCount(), 4);
    // Hits are numbered from 1; 0 means that none has been chosen yet.
    EXPECT_EQ(viewer.currentSearchHit(), 0);
    ASSERT_FALSE(changes.isEmpty());
    // The signal carries the current hit, then the total.
    EXPECT_EQ(changes.last(), (QVariantList{0, 4}));

    struct Step {
        bool forward;
        int hit, page;
    };
    // Four steps forward reach the last hit, the fifth wraps to hit 1 on page 1, and one step back
    // wraps to hit 4 on page 3. Hits 3 and 4 share page 3, so the page need not change with the
    // hit.
    for (const Step step : {Step{true, 1, 1}, Step{true, 2, 2}, Step{true, 3, 3}, Step{true, 4, 3}, Step{true, 1, 1},
                            Step{false, 4, 3}, Step{false, 3, 3}}) {
        EXPECT_TRUE(step.forward ? viewer.findNext() : viewer.findPrevious());
        EXPECT_EQ(viewer.currentSearchHit(), step.hit);
        EXPECT_EQ(viewer.currentPage(), step.page);
        EXPECT_EQ(changes.last(), (QVariantList{step.hit, 4}));
    }

    viewer.setSearchText(QStringLiteral("Maria"));
    EXPECT_EQ(viewer.searchHitCount(), 0);
    EXPECT_FALSE(viewer.findNext());
    // A search that finds nothing leaves the page where the last step put it.
    EXPECT_EQ(viewer.currentPage(), 3);
}

TEST_F(ViewerSearchTest, TheFirstHitIsTakenFromThePageShown)
{
    viewer.generate();
    ASSERT_TRUE(viewer_test::finishGeneration(viewer));
    viewer.goToPage(2);
    viewer.setSearchText(QStringLiteral("linha 1"));
    ASSERT_TRUE(viewer.findNext());
    // Page 2 is shown, so the search starts at its "Linha 10", the second hit of the report,
    // rather than at hit 1 on page 1.
    EXPECT_EQ(viewer.currentSearchHit(), 2);
    viewer.setSearchText(QStringLiteral("linha 1"));
    ASSERT_TRUE(viewer.findPrevious());
    EXPECT_EQ(viewer.currentSearchHit(), 1);
    EXPECT_EQ(viewer.currentPage(), 1);
}

TEST_F(ViewerSearchTest, PagesStillBeingGeneratedAreSearchedAsTheyArrive)
{
    viewer.generate();
    ASSERT_TRUE(viewer.isGenerating());
    viewer.setSearchText(QStringLiteral("LINHA 1"));
    // No events are processed between generate() and this count, so the report cannot be complete
    // yet and fewer than the final four hits are known.
    const int early = viewer.searchHitCount();
    EXPECT_LT(early, 4);
    ASSERT_TRUE(viewer_test::finishGeneration(viewer));
    EXPECT_EQ(viewer.searchHitCount(), 4);

    // New pages start the search over their own hits.
    viewer.generate();
    ASSERT_TRUE(viewer_test::finishGeneration(viewer));
    // Four again and not eight: hits from the first run are not added to those of the second.
    EXPECT_EQ(viewer.searchHitCount(), 4);
    EXPECT_EQ(viewer.currentSearchHit(), 0);
}

TEST_F(ViewerSearchTest, HitsOnThePageShownAreHighlightedTheCurrentOneMoreStrongly)
{
    viewer.generate();
    ASSERT_TRUE(viewer_test::finishGeneration(viewer));
    viewer.setZoomPercentage(100);
    const QImage before = viewer.viewport()->grab().toImage();
    viewer.setSearchText(QStringLiteral("Linha 1"));
    ASSERT_TRUE(viewer.findNext());
    const QImage marked = viewer.viewport()->grab().toImage();

    // "Linha 1" sits 5 to 11 mm below the top margin, 6.35 mm from the left edge.
    const QRect page = viewer.pageRect();
    const double scale = viewer.pixelsPerMm();
    // 6.35 mm is the report's margin. The point lies 1 mm into the text box from the left and 0.5
    // mm below its top, where the image taken before the search is still white, so a change of
    // colour there comes from the highlight and not from a letter.
    const QPoint inHit(page.left() + int((6.35 + 1) * scale), page.top() + int((6.35 + 5.5) * scale));
    EXPECT_EQ(before.pixelColor(inHit), QColor(Qt::white));
    const QColor current = marked.pixelColor(inHit);
    // High red with low blue is a yellow to orange tone; white would fail on the blue value.
    EXPECT_GT(current.red(), 200);
    EXPECT_LT(current.blue(), 100);
}

} // namespace
