/*
 * Follows a ReportViewer through generation: generate() makes the first page before it returns,
 * and the others come from the event loop, which the tests run with finishGeneration or
 * processEventsUntil. The signal spies are created before generate(), because the first signals
 * are sent inside that call. Cancelling, an error in a band and binding another report each end
 * generation early, and the tests check which pages, status and signals are left.
 */
#include "ViewerTestSupport.h"

#include "report/model/ReportError.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using report::ReportViewer;

namespace {

// Takes the first argument of each recorded signal, the status text, in the order sent.
QStringList statusesOf(const QSignalSpy& spy)
{
    QStringList statuses;
    for (const QList<QVariant>& arguments : spy)
        statuses.append(arguments.at(0).toString());
    return statuses;
}

// Fourteen rows, five to a page: three pages, the report generated from the event loop.
class ViewerGenerationTest : public ::testing::Test {
protected:
    void SetUp() override { viewer.setReport(&source.report); }

    // Makes the detail band fail on the given row.
    void failOnRow(int failingRow)
    {
        // The count runs on for the life of the fixture and is not reset by generate(), so in a
        // second generation the failure would not fall on the same row of the report.
        source.report.band(report::BandKind::Detail)->setBeforePrint([this, failingRow] {
            if (++rowsPrinted == failingRow)
                throw report::ReportError(QStringLiteral("linha %1 recusada").arg(failingRow));
        });
    }

    // Rows 1 to 5 are on page 1, 6 to 10 on page 2 and 11 to 14 on page 3. The rows chosen to fail
    // below rely on this.
    viewer_test::SmallReport source{14};
    ReportViewer viewer;
    int rowsPrinted = 0;
};

TEST_F(ViewerGenerationTest, FirstPageShowsBeforeTheRestIsGenerated)
{
    QSignalSpy status(&viewer, &ReportViewer::statusChanged);
    QSignalSpy changed(&viewer, &ReportViewer::pageChanged);
    QSignalSpy finished(&viewer, &ReportViewer::generationFinished);

    viewer.generate();

    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_EQ(viewer.pageCount(), 1);
    EXPECT_TRUE(viewer.isGenerating());
    EXPECT_FALSE(viewer.document()->isComplete());
    EXPECT_EQ(changed.count(), 1);
    // The status already names the page to be made next, although page 1 is on view.
    EXPECT_EQ(viewer.status(), QStringLiteral("Generating page 2..."));

    ASSERT_TRUE(viewer_test::finishGeneration(viewer));
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_TRUE(viewer.document()->isComplete());
    EXPECT_EQ(viewer.currentPage(), 1); // generating more pages does not move the view
    EXPECT_EQ(finished.count(), 1);
    // Four texts for three pages: one ahead of each page and a closing one with the final count.
    EXPECT_EQ(statusesOf(status),
              (QStringList{QStringLiteral("Generating page 1..."), QStringLiteral("Generating page 2..."),
                           QStringLiteral("Generating page 3..."), QStringLiteral("Page 1 of 3")}));
}

TEST_F(ViewerGenerationTest, StatusSpeaksTheProgramsTextsWhenGiven)
{
    report::ViewerStatusTexts texts;
    // The viewer fills in %1 with the page and %2 with the number of pages.
    texts.generatingPage = QStringLiteral("Gerando página %1...");
    texts.page = QStringLiteral("Página %1 de %2");
    viewer.setStatusTexts(texts);
    QSignalSpy status(&viewer, &ReportViewer::statusChanged);

    viewer.generate();
    ASSERT_TRUE(viewer_test::finishGeneration(viewer));
    EXPECT_EQ(statusesOf(status),
              (QStringList{QStringLiteral("Gerando página 1..."), QStringLiteral("Gerando página 2..."),
                           QStringLiteral("Gerando página 3..."), QStringLiteral("Página 1 de 3")}));

    texts.page = QStringLiteral("%1/%2");
    viewer.setStatusTexts(texts);
    EXPECT_EQ(viewer.status(), QStringLiteral("1/3")) << "new texts show at once";
}

TEST_F(ViewerGenerationTest, CancelStopsGenerationAndKeepsThePagesMade)
{
    QSignalSpy finished(&viewer, &ReportViewer::generationFinished);
    viewer.generate();
    // The event loop has not run since generate() returned, so page 1 is the only page made.
    viewer.cancel();

    EXPECT_FALSE(viewer.isGenerating());
    // The signal means that generation has ended, not that the report is complete: it also comes
    // after a cancel or a failure.
    EXPECT_EQ(finished.count(), 1);
    // The condition is never true, so events are processed until the limit of 50 runs out. A
    // generation step still pending would show up as a second page.
    viewer_test::processEventsUntil([] { return false; }, 50);
    EXPECT_EQ(viewer.pageCount(), 1);
    EXPECT_FALSE(viewer.document()->isComplete());
    EXPECT_EQ(viewer.status(), QStringLiteral("Page 1 of 1 (generation cancelled)"));

    // With generation stopped no further page can come, so the last page is the one that exists.
    viewer.lastPage();
    EXPECT_EQ(viewer.currentPage(), 1);

    // A new generation starts over and runs to the end.
    viewer.generate();
    ASSERT_TRUE(viewer_test::finishGeneration(viewer));
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.status(), QStringLiteral("Page 1 of 3"));
}

TEST_F(ViewerGenerationTest, PagesAskedForBeforeTheyExistShowWhenReady)
{
    viewer.generate();
    viewer.nextPage(); // page 2 is not made yet
    EXPECT_EQ(viewer.currentPage(), 1);
    // Stops waiting as soon as page 2 exists: the remembered request must be met then, not at the
    // end of generation.
    ASSERT_TRUE(viewer_test::processEventsUntil([this] { return viewer.pageCount() >= 2; }));
    EXPECT_EQ(viewer.currentPage(), 2);

    // Asked for while pages are still being added, so it must lead to page 3 and not to whichever
    // page was last at that moment.
    viewer.lastPage();
    ASSERT_TRUE(viewer_test::finishGeneration(viewer));
    EXPECT_EQ(viewer.currentPage(), 3);

    viewer.generate();
    viewer.goToPage(40);
    ASSERT_TRUE(viewer_test::finishGeneration(viewer));
    EXPECT_EQ(viewer.currentPage(), 3); // held to the last page once the count is known
}

TEST_F(ViewerGenerationTest, AFailureOnALaterPageStopsGenerationAndIsAnnounced)
{
    // Row 8 is on page 2, so generate() returns normally and the error occurs in the event loop.
    // No caller is there to catch it, which is why it is sent as a signal.
    failOnRow(8);
    QSignalSpy failed(&viewer, &ReportViewer::generationFailed);
    QSignalSpy finished(&viewer, &ReportViewer::generationFinished);

    viewer.generate();
    ASSERT_TRUE(viewer_test::finishGeneration(viewer));

    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QStringLiteral("linha 8 recusada")));
    EXPECT_EQ(finished.count(), 1);
    // Rows 6 and 7 were already printed, but the unfinished page 2 is not counted.
    EXPECT_EQ(viewer.pageCount(), 1);
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_TRUE(viewer.status().startsWith(QStringLiteral("Error generating page 2: ")));
}

TEST_F(ViewerGenerationTest, AFailureOnTheFirstPageThrowsToTheCaller)
{
    // Row 2 is on page 1, which is made inside generate() itself, so the exception can reach the
    // caller.
    failOnRow(2);
    EXPECT_THROW(viewer.generate(), report::ReportError);
    EXPECT_FALSE(viewer.isGenerating());
    // Page 0 stands for no page on view.
    EXPECT_EQ(viewer.currentPage(), 0);
    EXPECT_TRUE(viewer.status().contains(QStringLiteral("linha 2 recusada")));
}

TEST_F(ViewerGenerationTest, BindingAnotherReportStopsGeneration)
{
    viewer.generate();
    viewer_test::SmallReport other{3};
    // Done while the first report still has pages to come. The viewer must drop its document as
    // well, since those pages belong to the old report.
    viewer.setReport(&other.report);
    EXPECT_FALSE(viewer.isGenerating());
    EXPECT_EQ(viewer.currentPage(), 0);
    EXPECT_EQ(viewer.document(), nullptr);

    viewer.generate();
    EXPECT_FALSE(viewer.isGenerating()); // one page: done at once
    EXPECT_EQ(viewer.status(), QStringLiteral("Page 1 of 1"));
    // `other` is destroyed at the end of this test, before the fixture's viewer, so the viewer has
    // to let go of its pointer first.
    viewer.setReport(nullptr);
}

} // namespace
