/*
 * Drives a number box through gaining and losing the focus and checks its text, selection and
 * signals at each step. The box has two faces: grouped digits while unfocused, and the plain
 * number, wholly selected on entry, while it is being edited. The first fixture starts from
 * 1.234.567 and counts the signals of entering and leaving; the second runs a table of limits and
 * checks whether leaving is allowed or the focus stays.
 */
#include "NumEditTestHost.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using forms::TNumEdit;

class NumEditFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.edit->setShowSeparator(true);
        host.edit->setValue(1234567);
    }

    void leaveBox()
    {
        // Tab is a real departure for the box; the window and popup reasons are not, as a later
        // test shows.
        host.other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    forms::test::NumEditTestHost host;
    QSignalSpy entered{host.edit, &TNumEdit::entered};
    QSignalSpy exited{host.edit, &TNumEdit::exited};
};

TEST_F(NumEditFocus, ShowsSeparatorsOnlyWhileUnfocused)
{
    EXPECT_EQ(host.edit->text(), QStringLiteral("1.234.567"));
    EXPECT_EQ(host.edit->Value(), 1234567);

    ASSERT_TRUE(host.showWithFocusInBox());
    EXPECT_EQ(host.edit->text(), QStringLiteral("1234567"));
    EXPECT_EQ(host.edit->selectedText(), QStringLiteral("1234567")) << "entering selects it all";
    EXPECT_EQ(entered.count(), 1);

    // The digits replace the old number because entering selected it; otherwise they would be
    // added to 1234567.
    QTest::keyClicks(host.edit, QStringLiteral("98765"));
    leaveBox();
    EXPECT_EQ(host.edit->text(), QStringLiteral("98.765"));
    EXPECT_EQ(exited.count(), 1);
}

TEST_F(NumEditFocus, SettingTheValueWritesThePlainNumberAndSelectsItWhileFocused)
{
    ASSERT_TRUE(host.showWithFocusInBox());
    // Drops the selection made on entering, so the one checked below can only come from
    // setValue().
    host.edit->setCursorPosition(0);
    host.edit->setValue(4321);
    EXPECT_EQ(host.edit->text(), QStringLiteral("4321"));
    EXPECT_EQ(host.edit->selectedText(), QStringLiteral("4321"));

    leaveBox();
    host.edit->setValue(-98765);
    EXPECT_EQ(host.edit->text(), QStringLiteral("-98.765"));
    EXPECT_FALSE(host.edit->hasSelectedText());
}

TEST_F(NumEditFocus, DecimalsAreWrittenWithTheDecimalComma)
{
    host.edit->setDecimals(2);
    host.edit->setValue(1234.5);
    EXPECT_EQ(host.edit->text(), QStringLiteral("1.234,50"));
    EXPECT_DOUBLE_EQ(host.edit->Value(), 1234.5);
}

TEST_F(NumEditFocus, AnotherWindowTakingTheFocusIsNeitherLeavingNorEntering)
{
    ASSERT_TRUE(host.showWithFocusInBox());
    // The events are sent by hand, so the box keeps Qt's focus and just the reason tells it what
    // happened. The single entry counted below is the one from showing the window.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(host.edit, &out);
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(host.edit, &popupOut);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(host.edit, &in);

    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(exited.count(), 0);
    EXPECT_EQ(host.edit->text(), QStringLiteral("1234567"));
}

TEST_F(NumEditFocus, AWindowClosedAndShownAgainEntersTheBoxAfresh)
{
    ASSERT_TRUE(host.showWithFocusInBox());
    // Hiding ends the visit, unlike a switch of window, so the separators return at once.
    host.window.hide();
    EXPECT_EQ(host.edit->text(), QStringLiteral("1.234.567"));
    host.window.show();
    // Whatever the platform says the reason is, the box of a window shown again is entered.
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(host.edit, &in);
    // One entry per showing: if show() already gave the box the focus, the event sent by hand must
    // not add a third.
    EXPECT_EQ(entered.count(), 2);
    EXPECT_EQ(host.edit->text(), QStringLiteral("1234567"));
}

TEST_F(NumEditFocus, TooManyDigitsForANumberKeepTheirText)
{
    ASSERT_TRUE(host.showWithFocusInBox());
    // 400 nines exceed the largest double, about 1.8e308, so there is no number to regroup and the
    // text must survive as typed.
    const QString digits(400, QLatin1Char('9'));
    host.edit->setText(digits);
    leaveBox();
    EXPECT_EQ(host.edit->text(), digits);
}

// Range checks: limits of 1..10 on a box that holds `value` when the focus leaves it.
struct RangeCase {
    const char* name;
    // Both limits at 0 turn the check off: the -5 row leaves freely.
    double minValue;
    double maxValue;
    double value;
    bool withHandler;
    bool kept; // the focus stays in the box
};

class NumEditRange : public ::testing::TestWithParam<RangeCase> {
protected:
    forms::test::NumEditTestHost host;
};

TEST_P(NumEditRange, LeavingOutOfRangeKeepsTheFocus)
{
    const RangeCase& c = GetParam();
    int handled = 0;
    host.edit->setMinValue(c.minValue);
    host.edit->setMaxValue(c.maxValue);
    if (c.withHandler)
        host.edit->OnOutOfRange = [&handled](TNumEdit&) { ++handled; };
    QSignalSpy exited(host.edit, &TNumEdit::exited);
    ASSERT_TRUE(host.showWithFocusInBox());
    // setValue() lets an out-of-range number in; the limits are tested on leaving.
    host.edit->setValue(c.value);

    host.other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();

    EXPECT_EQ(host.edit->hasFocus(), c.kept);
    EXPECT_EQ(exited.count(), c.kept ? 0 : 1);
    // A refused departure runs the handler or beeps, once and not both.
    EXPECT_EQ(handled, c.kept && c.withHandler ? 1 : 0);
    EXPECT_EQ(host.beeps, c.kept && !c.withHandler ? 1 : 0);
    if (c.kept) {
        EXPECT_EQ(host.edit->selectedText(), host.edit->text());
    }
}

// The limits belong to the range: 10 passes with a maximum of 10, 11 does not.
INSTANTIATE_TEST_SUITE_P(Table, NumEditRange,
                         ::testing::Values(RangeCase{"NoLimitsNoCheck", 0, 0, -5, false, false},
                                           RangeCase{"InsideTheLimits", 1, 10, 10, true, false},
                                           RangeCase{"AboveRunsTheHandler", 1, 10, 11, true, true},
                                           RangeCase{"BelowRunsTheHandler", 1, 10, 0, true, true},
                                           RangeCase{"WithoutAHandlerBeeps", 1, 10, 20, false, true}),
                         [](const ::testing::TestParamInfo<RangeCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
