/*
 * Checks the arithmetic that turns a page size, a zoom choice and a window area into a scale, a
 * viewport and scroll bars. ViewerLayout::compute gets plain numbers and returns a ViewerGeometry,
 * so no widget is created. A table of cases drives one parameterised test, and a separate test
 * covers where the page is placed inside the viewport. The expected values are worked out by hand
 * from a screen scale of 4 pixels per millimetre, a 15 px scroll bar and 30 px margins.
 */
#include "report/widgets/ViewerLayout.h"

#include <gtest/gtest.h>

using report::ViewerGeometry;
using report::ViewerLayout;
using report::ZoomMode;

namespace {

constexpr double kScreen = 4.0; // pixels per millimetre at 100 %, round for the arithmetic
constexpr int kBar = 15;
const QSizeF kPortrait(210, 297);
const QSizeF kLandscape(297, 210);

struct LayoutCase {
    const char* name;
    QSizeF page;
    ZoomMode zoom;
    int percentage;
    // The space before scroll bars are taken off; `viewport` below is what remains, so a 900 x 700
    // area with both 15 px bars leaves 885 x 685.
    QSize area;
    double pixelsPerMm;
    QSize viewport;
    // One bar can force the other. At 100 % a portrait page is 840 x 1188 px, or 900 x 1248 with
    // margins: the width would just fit in 900, but the vertical bar cuts it to 885, so the
    // horizontal bar is needed too.
    bool horizontalBar;
    bool verticalBar;
};

class ViewerLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ViewerLayoutTest, ScaleViewportAndScrollBars)
{
    const LayoutCase& c = GetParam();
    const ViewerGeometry geometry = ViewerLayout::compute(c.page, c.zoom, c.percentage, kScreen, c.area, kBar);

    EXPECT_NEAR(geometry.pixelsPerMm, c.pixelsPerMm, 1e-9);
    EXPECT_EQ(geometry.viewportSize, c.viewport);
    EXPECT_EQ(geometry.horizontalBar, c.horizontalBar);
    EXPECT_EQ(geometry.verticalBar, c.verticalBar);
    EXPECT_EQ(geometry.contentSize, geometry.pageSize + QSize(60, 60)); // 30 px on every side
    // The scroll maximum is the part of the content that does not fit, held at 0 when the content
    // is smaller than the viewport.
    EXPECT_EQ(geometry.horizontalMaximum(), std::max(0, geometry.contentSize.width() - geometry.viewportSize.width()));
    EXPECT_EQ(geometry.verticalMaximum(), std::max(0, geometry.contentSize.height() - geometry.viewportSize.height()));
}

// Page width takes the width left by the vertical bar the tall page needs; whole page fits both
// ways; percentages scale the screen's real size; out-of-range percentages are held to 1..1000.
INSTANTIATE_TEST_SUITE_P(
    Zooms, ViewerLayoutTest,
    ::testing::Values(LayoutCase{"PageWidthLeavesRoomForTheVerticalBar", kPortrait, ZoomMode::PageWidth, 100,
                                 QSize(900, 700), (885.0 - 60) / 210, QSize(885, 700), false, true},
                      LayoutCase{"PageWidthLandscapeFitsWithoutBars", kLandscape, ZoomMode::PageWidth, 100,
                                 QSize(1000, 800), (1000.0 - 60) / 297, QSize(1000, 800), false, false},
                      LayoutCase{"WholePageLimitedByHeight", kPortrait, ZoomMode::WholePage, 100, QSize(900, 700),
                                 (700.0 - 60) / 297, QSize(900, 700), false, false},
                      LayoutCase{"WholePageLimitedByWidth", kLandscape, ZoomMode::WholePage, 100, QSize(500, 700),
                                 (500.0 - 60) / 297, QSize(500, 700), false, false},
                      LayoutCase{"HundredPercentNeedsBothBars", kPortrait, ZoomMode::Percentage, 100, QSize(900, 700),
                                 kScreen, QSize(885, 685), true, true},
                      LayoutCase{"FiftyPercentFits", kPortrait, ZoomMode::Percentage, 50, QSize(900, 700), kScreen / 2,
                                 QSize(900, 700), false, false},
                      LayoutCase{"ZeroPercentHeldAtOne", kPortrait, ZoomMode::Percentage, 0, QSize(900, 700),
                                 kScreen / 100, QSize(900, 700), false, false},
                      LayoutCase{"HugePercentHeldAtThousand", kPortrait, ZoomMode::Percentage, 5000, QSize(900, 700),
                                 kScreen * 10, QSize(885, 685), true, true},
                      LayoutCase{"TinyWindowStillShowsThePage", kPortrait, ZoomMode::PageWidth, 100, QSize(40, 40),
                                 kScreen / 100, QSize(25, 25), true, true}),
    [](const ::testing::TestParamInfo<LayoutCase>& test) { return std::string(test.param.name); });

TEST(ViewerLayoutOrigin, SmallPageIsCentredLargePageFollowsTheScrollBars)
{
    const ViewerGeometry whole =
        ViewerLayout::compute(kPortrait, ZoomMode::WholePage, 100, kScreen, QSize(900, 700), kBar);
    // The page is 640 px tall and 453 px wide; the content (page plus margins) fills the height.
    EXPECT_EQ(whole.pageSize, QSize(453, 640));
    // The content is 453 + 60 = 513 px wide in a 900 px viewport, so half of the spare 387 px goes
    // to the left, giving x = 223.5. The origin is a QPointF and keeps the half pixel.
    EXPECT_EQ(whole.pageOrigin(0, 0), QPointF((900 - 513) / 2.0 + 30, 30));

    const ViewerGeometry zoomed =
        ViewerLayout::compute(kPortrait, ZoomMode::Percentage, 100, kScreen, QSize(900, 700), kBar);
    // With both bars present nothing is centred: the margin less the scroll position gives (20,
    // -170), so the page top lies above the viewport.
    EXPECT_EQ(zoomed.pageOrigin(10, 200), QPointF(30 - 10, 30 - 200));
}

} // namespace
