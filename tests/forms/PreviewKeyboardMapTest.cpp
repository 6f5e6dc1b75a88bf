/*
 * Checks how keys pressed in the page-number box scroll the page and turn to other pages. The
 * fixture opens five pages at a zoom where both scroll bars have room to move. A table then gives
 * a start page and position, one key, and the page and position expected afterwards; two further
 * tests press keys in sequence, where the outcome depends on the earlier presses. Positions are
 * computed from the viewer's own range and increment, so they hold for different screen sizes.
 */
#include "PreviewTestFixture.h"

#include <QTest>

namespace {

// Where the vertical bar stands: its top, the middle of its range, or the bottom
// (verticalRange - viewportHeight).
enum class Spot { Top, Middle, Bottom };

// One key press. The expected position is a spot plus a number of increments: Page Up from the
// middle expects Middle with -10, that is bottom() / 2 - 10 * verticalIncrement().
struct KeyMapCase {
    const char* name;
    int startPage;
    Spot start;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int expectedPage;
    Spot expected;
    int increments; // then this many vertical increments from `expected`
};

// A five-page report at 150 %, where a landscape page is taller and wider than the window, so
// both bars scroll.
class PreviewScrolling : public forms::test::PreviewFixture {
protected:
    void SetUp() override
    {
        PreviewFixture::SetUp();
        ASSERT_TRUE(open(5 * forms::test::PreviewTestReport::kRowsPerPage));
        viewer().setZoomPercentage(150);
        // With more than 24 increments in the range, the middle is at least 12 from either end, so
        // a step of ten from there is not cut short.
        ASSERT_GT(bottom(), 24 * viewer().verticalIncrement()) << "the page must be tall enough to scroll in steps";
    }

    // The largest position the vertical bar can take, since the viewport covers the rest of the
    // range.
    int bottom() { return viewer().verticalRange() - viewer().viewportHeight(); }

    int positionOf(Spot spot)
    {
        switch (spot) {
        case Spot::Top:
            return 0;
        case Spot::Middle:
            return bottom() / 2;
        case Spot::Bottom:
            return bottom();
        }
        return 0;
    }
};

// The parameter comes in through a second base, so the plain tests below can use the scrolling
// fixture without a table.
class PreviewKeyboardMap : public PreviewScrolling, public ::testing::WithParamInterface<KeyMapCase> {};

TEST_P(PreviewKeyboardMap, ScrollsAndPagesFromThePageBox)
{
    const KeyMapCase& c = GetParam();
    viewer().goToPage(c.startPage);
    viewer().setVerticalPosition(positionOf(c.start));
    // Confirms that the viewer took the position unchanged; otherwise the distance measured after
    // the key would start from the wrong place.
    ASSERT_EQ(viewer().verticalPosition(), positionOf(c.start));

    QTest::keyClick(window->NumEdit1, c.key, c.modifiers);

    EXPECT_EQ(viewer().currentPage(), c.expectedPage);
    EXPECT_EQ(viewer().verticalPosition(), positionOf(c.expected) + c.increments * viewer().verticalIncrement());
    EXPECT_EQ(window->NumEdit1->Value(), c.expectedPage);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Shift makes a difference with Ctrl: from page 3, Ctrl+Home goes to page 1, while Ctrl+Shift+Home
// stays on page 3 and scrolls to its top. The names become test names, so they must be unique and
// use letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewKeyboardMap,
    ::testing::Values(
        KeyMapCase{"PageDownStepsTenIncrements", 2, Spot::Top, Qt::Key_PageDown, kNone, 2, Spot::Top, 10},
        KeyMapCase{"ShiftPageDownStepsTenIncrements", 2, Spot::Middle, Qt::Key_PageDown, kShift, 2, Spot::Middle, 10},
        KeyMapCase{"PageDownAtTheBottomGoesToTheTopOfTheNextPage", 2, Spot::Bottom, Qt::Key_PageDown, kNone, 3,
                   Spot::Top, 0},
        KeyMapCase{"PageUpStepsTenIncrementsBack", 2, Spot::Middle, Qt::Key_PageUp, kNone, 2, Spot::Middle, -10},
        KeyMapCase{"PageUpAtTheTopGoesToTheBottomOfThePreviousPage", 2, Spot::Top, Qt::Key_PageUp, kNone, 1,
                   Spot::Bottom, 0},
        KeyMapCase{"HomeScrollsToTheTop", 3, Spot::Middle, Qt::Key_Home, kNone, 3, Spot::Top, 0},
        KeyMapCase{"CtrlHomeGoesToTheFirstPage", 3, Spot::Middle, Qt::Key_Home, kCtrl, 1, Spot::Top, 0},
        KeyMapCase{"KeypadCtrlHomeGoesToTheFirstPage", 3, Spot::Middle, Qt::Key_Home, kCtrl | Qt::KeypadModifier, 1,
                   Spot::Top, 0},
        KeyMapCase{"CtrlShiftHomeOnlyScrollsToTheTop", 3, Spot::Middle, Qt::Key_Home, kCtrl | kShift, 3, Spot::Top, 0},
        KeyMapCase{"EndScrollsToTheBottom", 3, Spot::Middle, Qt::Key_End, kNone, 3, Spot::Bottom, 0},
        KeyMapCase{"CtrlEndGoesToTheLastPage", 3, Spot::Middle, Qt::Key_End, kCtrl, 5, Spot::Top, 0},
        KeyMapCase{"CtrlShiftEndOnlyScrollsToTheBottom", 3, Spot::Middle, Qt::Key_End, kCtrl | kShift, 3, Spot::Bottom,
                   0},
        KeyMapCase{"UpScrollsOneIncrement", 2, Spot::Middle, Qt::Key_Up, kNone, 2, Spot::Middle, -1},
        KeyMapCase{"DownScrollsOneIncrement", 2, Spot::Middle, Qt::Key_Down, kNone, 2, Spot::Middle, 1},
        KeyMapCase{"OtherKeysLeaveThePageAlone", 2, Spot::Middle, Qt::Key_X, kNone, 2, Spot::Middle, 0}),
    [](const ::testing::TestParamInfo<KeyMapCase>& param) { return std::string(param.param.name); });

TEST_F(PreviewScrolling, PageDownRepeatedlyScrollsThroughThePageThenTurnsIt)
{
    const int step = 10 * viewer().verticalIncrement();
    int expected = 0;
    // The last step is cut at the bottom. With a step of 100 and a bottom of 250, the positions
    // are 100, 200 and 250, and the next press turns the page.
    while (expected < bottom()) {
        QTest::keyClick(window->NumEdit1, Qt::Key_PageDown);
        expected = std::min(expected + step, bottom());
        ASSERT_EQ(viewer().currentPage(), 1);
        ASSERT_EQ(viewer().verticalPosition(), expected);
    }
    QTest::keyClick(window->NumEdit1, Qt::Key_PageDown);
    EXPECT_EQ(viewer().currentPage(), 2);
    EXPECT_EQ(viewer().verticalPosition(), 0);
}

TEST_F(PreviewScrolling, ArrowsScrollSidewaysByOneIncrementAndStillMoveTheCaret)
{
    ASSERT_GT(viewer().horizontalRange(), viewer().viewportWidth());
    // Starting away from the left edge leaves room for the first step left.
    viewer().setHorizontalPosition(100);
    QTest::keyClicks(window->NumEdit1, QStringLiteral("12"));

    QTest::keyClick(window->NumEdit1, Qt::Key_Left);
    EXPECT_EQ(viewer().horizontalPosition(), 100 - viewer().horizontalIncrement());
    EXPECT_EQ(window->NumEdit1->cursorPosition(), 1) << "the box still gets the key";

    // The first press returns to 100 and the second goes one increment beyond. The caret goes from
    // 1 to 2 and stays there, at the end of "12".
    QTest::keyClick(window->NumEdit1, Qt::Key_Right);
    QTest::keyClick(window->NumEdit1, Qt::Key_Right);
    EXPECT_EQ(viewer().horizontalPosition(), 100 + viewer().horizontalIncrement());
    EXPECT_EQ(window->NumEdit1->cursorPosition(), 2);

    QTest::keyClick(window->NumEdit1, Qt::Key_Home);
    EXPECT_EQ(window->NumEdit1->cursorPosition(), 0);
    EXPECT_EQ(beeps, 0);
}

} // namespace
