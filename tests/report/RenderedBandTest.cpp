/*
 * Checks where a rendered band may be split between pages and what each half holds after the
 * split. All cases share the band from legendBand, whose intervals mark stretches that a break
 * should not cross, in three strengths. findBreak picks a position under a limit, and takeTop then
 * cuts the band there and keeps the rest.
 */
#include "report/generation/RenderedBand.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using Span = RenderedBand::Span;

// Two child bands of 10 mm with a text line each, kept together as one sub-report from 5 mm.
RenderedBand legendBand()
{
    RenderedBand band(BandKind::Summary, 25, nullptr);
    band.add(RectPrimitive{QRectF(0, 0, 100, 25), Qt::black, QColor(), 0.75});
    band.add(LinePrimitive{QPointF(50, 0), QPointF(50, 25), 0.75, Qt::black});
    // Gives child bands at 5 to 15 and 15 to 25, with solid text lines at 6 to 10 and 16 to 20.
    for (double top : {5.0, 15.0}) {
        band.addInterval(top, top + 10, Span::ChildBand);
        TextPrimitive text;
        text.box = QRectF(1, top + 1, 20, 4);
        text.baseline = top + 4;
        text.text = QStringLiteral("line at %1").arg(top);
        band.add(text);
        band.addInterval(top + 1, top + 5, Span::Solid);
    }
    band.addInterval(5, 25, Span::KeptTogether);
    return band;
}

struct BreakCase {
    const char* name;
    double limit;
    int crossable;
    double expected;
};

class FindBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(FindBreakTest, FindsTheLowestPlaceCrossingNothingStrongerThanAllowed)
{
    EXPECT_DOUBLE_EQ(legendBand().findBreak(GetParam().limit, GetParam().crossable), GetParam().expected);
}

// A higher second number lets the break cross more. Under limit 20, level 0 may not enter the kept
// block from 5 to 25, so the answer is its top, 5; level 1 may, and stops at the child band edge,
// 15. Under limit 14, level 2 also enters a child band and finds the end of its text line, 10.
// With limit 4 no edge lies above the limit except the band's top, so the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Limits, FindBreakTest,
    ::testing::Values(BreakCase{"before_the_kept_block", 20, 0, 5}, BreakCase{"nothing_above_the_block", 4, 0, 0},
                      BreakCase{"between_child_bands", 20, 1, 15}, BreakCase{"between_lines_inside_a_band", 14, 2, 10},
                      BreakCase{"whole_band_fits", 30, 0, 25}),
    [](const ::testing::TestParamInfo<BreakCase>& testCase) { return std::string(testCase.param.name); });

TEST(RenderedBandTest, TakeTopCutsFramesAndRulesAndMovesTheRestUp)
{
    // Cutting at 15 splits the 25 mm frame and rule into 15 and 10. The second text moves up by
    // 15: its box top goes from 16 to 1 and its baseline from 19 to 4.
    RenderedBand band = legendBand();
    const RenderedBand top = band.takeTop(15);
    EXPECT_DOUBLE_EQ(top.height(), 15);
    EXPECT_DOUBLE_EQ(band.height(), 10);
    ASSERT_EQ(top.primitives().size(), 3u); // frame, rule and the first line
    EXPECT_EQ(std::get<RectPrimitive>(top.primitives()[0]).rect, QRectF(0, 0, 100, 15));
    EXPECT_EQ(std::get<LinePrimitive>(top.primitives()[1]).to, QPointF(50, 15));
    ASSERT_EQ(band.primitives().size(), 3u);
    EXPECT_EQ(std::get<RectPrimitive>(band.primitives()[0]).rect, QRectF(0, 0, 100, 10));
    EXPECT_EQ(std::get<LinePrimitive>(band.primitives()[1]).from, QPointF(50, 0));
    const auto& moved = std::get<TextPrimitive>(band.primitives()[2]);
    EXPECT_EQ(moved.text, QStringLiteral("line at 15"));
    EXPECT_DOUBLE_EQ(moved.box.top(), 1);
    EXPECT_DOUBLE_EQ(moved.baseline, 4);
    // The rest can still be broken between its lines, and no longer crosses the kept block's top.
    EXPECT_DOUBLE_EQ(band.findBreak(10, 0), 10);
}

} // namespace
} // namespace report
