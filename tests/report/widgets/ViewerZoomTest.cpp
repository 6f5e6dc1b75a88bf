/*
 * Checks zooming, scrolling and painting on a real ReportViewer shown in a window. The fixture
 * generates a short report first and shows the viewer afterwards, so each test begins with page 1
 * at page width. Expected sizes are derived from the viewport and the screen's resolution instead
 * of being fixed, which keeps the tests independent of the platform's scroll bar width and dpi.
 * The zoom steps are tested as plain numbers first, then through wheel events sent to the
 * viewport.
 */
#include "ViewerTestSupport.h"

#include "report/widgets/ZoomSteps.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using report::ReportViewer;
using report::ZoomMode;

namespace {

// Pixels of ground left on each side of the page; it stays the same at every zoom tested here, so
// sizes are compared as page plus twice this value.
constexpr int kMargin = 30;

// An A4 portrait page shown in an 800 x 600 viewer.
class ViewerZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewer.resize(800, 600);
        viewer.setReport(&source.report);
        viewer.generate();
        ASSERT_TRUE(viewer_test::finishGeneration(viewer));
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }

    // An inch is 25.4 mm, so a 96 dpi screen gives about 3.78 pixels per millimetre at 100 %.
    double screenPixelsPerMm() const { return viewer.viewport()->logicalDpiX() / 25.4; }
    // verticalRange() is the full height of the content, not the largest scroll position, so the
    // viewport height has to come off to get the lowest position.
    int bottom() const { return viewer.verticalRange() - viewer.viewportHeight(); }

    // Seven rows at five to a page make two pages, which the step to the next page needs.
    viewer_test::SmallReport source{7};
    ReportViewer viewer;
};

TEST_F(ViewerZoomTest, PageWidthFitsTheViewportWidthLessTheMargins)
{
    ASSERT_EQ(viewer.zoomMode(), ZoomMode::PageWidth); // the viewer starts at page width
    const QRect page = viewer.pageRect();
    EXPECT_EQ(page.width(), viewer.viewportWidth() - 2 * kMargin);
    EXPECT_EQ(page.left(), kMargin);
    EXPECT_EQ(page.top(), kMargin);
    EXPECT_NEAR(viewer.pixelsPerMm(), (viewer.viewportWidth() - 2 * kMargin) / 210.0, 1e-9);

    // The tall page scrolls: its range is the page plus both margins.
    EXPECT_TRUE(viewer.verticalScrollBar()->isVisible());
    EXPECT_EQ(viewer.verticalRange(), page.height() + 2 * kMargin);
    // At page width the page and its margins fill the viewport exactly, so there is nothing to
    // scroll sideways.
    EXPECT_EQ(viewer.horizontalRange(), viewer.viewportWidth());
    EXPECT_GT(viewer.verticalIncrement(), 0);
}

TEST_F(ViewerZoomTest, WholePageFitsBothWaysWithNothingToScroll)
{
    // Scrolls down first, so that the position of 0 checked below shows that the change of zoom
    // brought it back into range.
    viewer.setVerticalPosition(200);
    viewer.setZoomMode(ZoomMode::WholePage);

    const QRect page = viewer.pageRect();
    EXPECT_EQ(page.height(), viewer.viewportHeight() - 2 * kMargin);
    EXPECT_LE(page.width(), viewer.viewportWidth() - 2 * kMargin);
    EXPECT_EQ(viewer.verticalRange(), viewer.viewportHeight());
    EXPECT_EQ(viewer.verticalPosition(), 0);
    EXPECT_EQ(bottom(), 0);
    EXPECT_FALSE(viewer.verticalScrollBar()->isVisible());
}

TEST_F(ViewerZoomTest, PercentagesScaleTheScreensRealSize)
{
    viewer.setZoomPercentage(100);
    EXPECT_EQ(viewer.zoomMode(), ZoomMode::Percentage);
    EXPECT_NEAR(viewer.pixelsPerMm(), screenPixelsPerMm(), 1e-9);
    viewer.setZoomPercentage(50);
    EXPECT_NEAR(viewer.pixelsPerMm(), screenPixelsPerMm() / 2, 1e-9);

    viewer.setZoomPercentage(150);
    const QRect page = viewer.pageRect();
    EXPECT_EQ(viewer.horizontalRange(), page.width() + 2 * kMargin);
    EXPECT_EQ(viewer.verticalRange(), page.height() + 2 * kMargin);
}

TEST_F(ViewerZoomTest, ScrollPositionsStayWithinTheRange)
{
    viewer.setZoomPercentage(150);
    viewer.setVerticalPosition(1000000);
    EXPECT_EQ(viewer.verticalPosition(), bottom());
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1. Scrolled to the end, the bottom margin is in full view.
    EXPECT_EQ(viewer.pageRect().bottom() + 1 + kMargin, viewer.viewportHeight());
    viewer.setHorizontalPosition(-5);
    EXPECT_EQ(viewer.horizontalPosition(), 0);

    // The same part of the page stays in view when the scale changes.
    viewer.setVerticalPosition(bottom() / 2);
    // The position is compared as a share of the range, since the range itself shrinks with the
    // scale. The tolerance of 0.01 covers whole-pixel positions and the margins, which do not
    // scale.
    const double before = double(viewer.verticalPosition()) / viewer.verticalRange();
    viewer.setZoomPercentage(100);
    EXPECT_NEAR(double(viewer.verticalPosition()) / viewer.verticalRange(), before, 0.01);

    // A new page starts at its top.
    viewer.nextPage();
    EXPECT_EQ(viewer.verticalPosition(), 0);
}

TEST_F(ViewerZoomTest, PaintsAWhitePageWithItsTextOnGreyGround)
{
    viewer.setZoomPercentage(100);
    const QImage shot = viewer.viewport()->grab().toImage();
    const QRect page = viewer.pageRect();

    // Point (5, 5) falls in the 30 px margin, outside the page.
    EXPECT_EQ(shot.pixel(5, 5), viewer.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(shot.pixel(page.left() + 5, page.top() + 5), QColor(Qt::white).rgb());
    // "Linha 1" sits 5 to 11 mm below the top margin of the first page.
    bool inked = false;
    const double scale = viewer.pixelsPerMm();
    const int top = page.top() + int((6.35 + 5) * scale);
    const int left = page.left() + int(6.35 * scale);
    // Looks for one dark pixel in the first 20 mm of the text's 6 mm high box. The exact shapes of
    // the letters depend on the font, so no fixed point is tested.
    for (int y = top; y < top + int(6 * scale) && !inked; ++y)
        for (int x = left; x < left + int(20 * scale) && !inked; ++x)
            inked = shot.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(inked);
}

} // namespace

namespace {

TEST(ZoomSteps, MoveThroughTheUsualStepsBetween25And400Percent)
{
    using report::ZoomSteps;
    struct Case {
        int from, larger, smaller;
    };
    // A value between steps, such as 110, goes to its neighbours 125 and 100. Outside the steps a
    // move never goes the wrong way: 10 grows to 25 but does not shrink, and 1000 shrinks to 400
    // but does not grow.
    for (const Case c : {Case{100, 125, 75}, Case{25, 33, 25}, Case{33, 50, 25}, Case{110, 125, 100},
                         Case{400, 400, 300}, Case{10, 25, 10}, Case{1000, 1000, 400}}) {
        EXPECT_EQ(ZoomSteps::larger(c.from), c.larger) << c.from;
        EXPECT_EQ(ZoomSteps::smaller(c.from), c.smaller) << c.from;
    }
}

TEST_F(ViewerZoomTest, CtrlWheelStepsTheZoomFromWhatIsShownAndAPlainWheelScrolls)
{
    QList<int> stepped;
    QObject::connect(&viewer, &ReportViewer::zoomStepped, [&](int percentage) { stepped << percentage; });
    // Page width usually gives a percentage that is no step itself, so it is read here to work out
    // the step expected from it.
    const int pageWidthPercentage = viewer.shownPercentage();
    const auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF centre = viewer.viewport()->rect().center();
        // The vertical angle delta is 120 for one notch of an ordinary wheel; the pixel delta is
        // left empty.
        QWheelEvent event(centre, viewer.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        // sendEvent delivers at once, so the results can be checked without running the event
        // loop.
        QCoreApplication::sendEvent(viewer.viewport(), &event);
    };

    wheel(120, Qt::ControlModifier);
    ASSERT_EQ(stepped.size(), 1);
    EXPECT_EQ(stepped.at(0), report::ZoomSteps::larger(pageWidthPercentage));
    EXPECT_EQ(viewer.zoomMode(), ZoomMode::Percentage);
    EXPECT_NEAR(viewer.pixelsPerMm(), screenPixelsPerMm() * stepped.at(0) / 100.0, 1e-9);

    // A touchpad's half notches add up to one step.
    wheel(-60, Qt::ControlModifier);
    EXPECT_EQ(stepped.size(), 1);
    wheel(-60, Qt::ControlModifier);
    EXPECT_EQ(stepped.size(), 2);
    EXPECT_EQ(viewer.shownPercentage(), report::ZoomSteps::smaller(stepped.at(0)));

    viewer.setZoomPercentage(100);
    wheel(-120, Qt::NoModifier);
    // Still two: without Ctrl the wheel moves the page and sends no zoom signal.
    EXPECT_EQ(stepped.size(), 2);
    EXPECT_GT(viewer.verticalPosition(), 0);
    EXPECT_EQ(viewer.shownPercentage(), 100);
}

} // namespace
