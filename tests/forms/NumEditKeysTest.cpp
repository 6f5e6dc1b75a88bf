/*
 * Sends single keystrokes to a focused number box and checks which it takes, which it refuses with
 * a beep and which it leaves to the window. A table covers the effect on text, caret and beeps,
 * with each row starting from a fresh host. Two further tests build key events by hand, because
 * they read the event's accepted flag afterwards: one for plain presses, one for the query Qt
 * sends before it runs a shortcut.
 */
#include "NumEditTestHost.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using forms::TNumEdit;

// -1 is no position in a text, so it cannot be mistaken for a real selection start.
constexpr int kNoSelection = -1;
// Leaves the caret unchecked; it does not claim that the caret stayed where it was.
constexpr int kKeepCaret = -1;

// One keystroke into the focused box: the box's text, caret and selection before, the key
// (a character, or a key code when `character` is 0), and what the box holds afterwards.
struct KeyCase {
    const char* name;
    const char* text;
    int caret;
    int selectionStart; // kNoSelection, or the selection from here to `caret`
    char character;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* expectedText;
    int expectedBeeps;
    // The last two have defaults, so a row with decimals has to state its caret as well.
    int expectedCaret = kKeepCaret;
    int decimals = 0;
};

class NumEditKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    forms::test::NumEditTestHost host;
};

// A refusal shows as one beep with the text unchanged. Minus on "0" or in an empty box is a case
// of its own: nothing changes, yet it is not refused and does not beep.
TEST_P(NumEditKeys, AcceptOrRefuseTheKeystroke)
{
    const KeyCase& c = GetParam();
    // Focus comes first: entering the box selects its text, which would undo a caret or selection
    // set earlier.
    ASSERT_TRUE(host.showWithFocusInBox());
    TNumEdit& edit = *host.edit;
    edit.setDecimals(c.decimals);
    edit.setText(QString::fromUtf8(c.text));
    // setSelection() takes a length: start 2 and caret 3 on "12,5" select just the comma.
    if (c.selectionStart == kNoSelection)
        edit.setCursorPosition(c.caret);
    else
        edit.setSelection(c.selectionStart, c.caret - c.selectionStart);
    // Digits, so that a paste is refused for its place and not its content: before the minus of
    // "-12" it beeps, at the end of "12" it gives "1234".
    QApplication::clipboard()->setText(QStringLiteral("34"));

    if (c.character != 0)
        QTest::keyClick(&edit, c.character, c.modifiers);
    else
        QTest::keyClick(&edit, c.key, c.modifiers);

    EXPECT_EQ(edit.text().toStdString(), c.expectedText);
    EXPECT_EQ(host.beeps, c.expectedBeeps);
    if (c.expectedCaret != kKeepCaret) {
        EXPECT_EQ(edit.cursorPosition(), c.expectedCaret);
    }
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
// Fills the key field in rows that go by character; it is never sent.
const Qt::Key kChar = Qt::Key_unknown;

// The minus sign works on the whole number wherever the caret is, and the caret stays by its
// digit: "12" with caret 1 becomes "-12" with caret 2, and "-12" with caret 3 becomes "12" with
// caret 2. In front of the minus it stays at 0. With the whole text selected the minus replaces it
// and starts a new negative number, while a partial selection, as 1 to 2 in "123", still toggles
// to "-123".
INSTANTIATE_TEST_SUITE_P(
    Table, NumEditKeys,
    ::testing::Values(
        // Digits and Backspace.
        KeyCase{"DigitGoesInAtTheCaret", "12", 1, kNoSelection, '5', kChar, kNone, "152", 0, 2},
        KeyCase{"DigitReplacesTheSelection", "1234", 4, 0, '7', kChar, kNone, "7", 0},
        KeyCase{"KeypadDigitGoesIn", "12", 2, kNoSelection, 0, Qt::Key_3, Qt::KeypadModifier, "123", 0},
        KeyCase{"BackspaceDeletesBeforeTheCaret", "123", 3, kNoSelection, 0, Qt::Key_Backspace, kNone, "12", 0},
        // Refused characters beep and change nothing.
        KeyCase{"LetterIsRefused", "12", 2, kNoSelection, 'a', kChar, kNone, "12", 1},
        KeyCase{"CapitalLetterIsRefused", "12", 2, kNoSelection, 'Z', kChar, kNone, "12", 1},
        KeyCase{"SpaceIsRefused", "12", 2, kNoSelection, ' ', kChar, kNone, "12", 1},
        KeyCase{"PlusIsRefused", "12", 2, kNoSelection, '+', kChar, kNone, "12", 1},
        KeyCase{"EnterIsRefused", "12", 2, kNoSelection, 0, Qt::Key_Return, kNone, "12", 1},
        KeyCase{"KeypadEnterIsRefused", "12", 2, kNoSelection, 0, Qt::Key_Enter, Qt::KeypadModifier, "12", 1},
        KeyCase{"CommaIsRefusedWithoutDecimals", "12", 2, kNoSelection, ',', kChar, kNone, "12", 1},
        KeyCase{"PointIsRefusedWithoutDecimals", "12", 2, kNoSelection, '.', kChar, kNone, "12", 1},
        KeyCase{"CtrlAIsRefused", "12", 2, kNoSelection, 0, Qt::Key_A, kCtrl, "12", 1},
        KeyCase{"CtrlZIsRefused", "12", 2, kNoSelection, 0, Qt::Key_Z, kCtrl, "12", 1},
        KeyCase{"CtrlBackspaceIsRefused", "12", 2, kNoSelection, 0, Qt::Key_Backspace, kCtrl, "12", 1},
        // Alt or Meta with a character: no shortcut took it, and it is no text either.
        KeyCase{"AltLetterIsRefused", "12", 2, kNoSelection, 'x', kChar, Qt::AltModifier, "12", 1},
        KeyCase{"AltLetterOverTheSelectionIsRefused", "12", 2, 0, 'k', kChar, Qt::AltModifier, "12", 1},
        KeyCase{"AltShiftLetterIsRefused", "12", 2, kNoSelection, 'X', kChar, Qt::AltModifier | Qt::ShiftModifier, "12",
                1},
        KeyCase{"AltDigitIsRefused", "12", 2, kNoSelection, '5', kChar, Qt::AltModifier, "12", 1},
        KeyCase{"MetaLetterIsRefused", "12", 2, kNoSelection, 'x', kChar, Qt::MetaModifier, "12", 1},
        KeyCase{"CtrlAltLetterIsRefused", "12", 2, kNoSelection, 'q', kChar, kCtrl | Qt::AltModifier, "12", 1},
        KeyCase{"AltArrowIsNoCharacter", "12", 2, kNoSelection, 0, Qt::Key_Left, Qt::AltModifier, "12", 0, 2},
        // The minus sign toggles.
        KeyCase{"MinusMakesAPositiveNumberNegative", "12", 1, kNoSelection, '-', kChar, kNone, "-12", 0, 2},
        KeyCase{"MinusMakesANegativeNumberPositive", "-12", 3, kNoSelection, '-', kChar, kNone, "12", 0, 2},
        KeyCase{"MinusLeavesZeroAlone", "0", 1, kNoSelection, '-', kChar, kNone, "0", 0},
        KeyCase{"MinusLeavesAnEmptyBoxAlone", "", 0, kNoSelection, '-', kChar, kNone, "", 0},
        KeyCase{"MinusReplacesTheWholeSelection", "12", 2, 0, '-', kChar, kNone, "-", 0},
        KeyCase{"MinusWithPartOfTheTextSelectedToggles", "123", 2, 1, '-', kChar, kNone, "-123", 0},
        KeyCase{"KeypadMinusToggles", "12", 2, kNoSelection, 0, Qt::Key_Minus, Qt::KeypadModifier, "-12", 0},
        // Nothing goes in front of the minus sign.
        KeyCase{"DigitBeforeTheMinusIsRefused", "-12", 0, kNoSelection, '5', kChar, kNone, "-12", 1},
        KeyCase{"BackspaceBeforeTheMinusIsRefused", "-12", 0, kNoSelection, 0, Qt::Key_Backspace, kNone, "-12", 1},
        KeyCase{"PasteBeforeTheMinusIsRefused", "-12", 0, kNoSelection, 0, Qt::Key_V, kCtrl, "-12", 1},
        KeyCase{"MinusBeforeTheMinusToggles", "-12", 0, kNoSelection, '-', kChar, kNone, "12", 0, 0},
        KeyCase{"DigitOverASelectedMinusGoesIn", "-12", 1, 0, '5', kChar, kNone, "512", 0},
        KeyCase{"DigitAfterTheMinusGoesIn", "-12", 1, kNoSelection, '5', kChar, kNone, "-512", 0},
        // Clipboard keys.
        KeyCase{"CtrlVPastes", "12", 2, kNoSelection, 0, Qt::Key_V, kCtrl, "1234", 0},
        KeyCase{"CtrlXCuts", "1234", 4, 2, 0, Qt::Key_X, kCtrl, "12", 0},
        KeyCase{"CtrlCLeavesTheText", "1234", 4, 0, 0, Qt::Key_C, kCtrl, "1234", 0},
        // Keys that are not characters move the caret or edit, without a beep.
        KeyCase{"LeftMovesTheCaret", "123", 3, kNoSelection, 0, Qt::Key_Left, kNone, "123", 0, 2},
        KeyCase{"HomeMovesTheCaretToTheStart", "123", 3, kNoSelection, 0, Qt::Key_Home, kNone, "123", 0, 0},
        KeyCase{"EndMovesTheCaretToTheEnd", "123", 0, kNoSelection, 0, Qt::Key_End, kNone, "123", 0, 3},
        KeyCase{"DeleteRemovesAfterTheCaret", "123", 0, kNoSelection, 0, Qt::Key_Delete, kNone, "23", 0},
        KeyCase{"PageDownIsNotACharacter", "123", 3, kNoSelection, 0, Qt::Key_PageDown, kNone, "123", 0},
        KeyCase{"EscapeIsNotACharacter", "123", 3, kNoSelection, 0, Qt::Key_Escape, kNone, "123", 0},
        KeyCase{"FunctionKeyIsNotACharacter", "123", 3, kNoSelection, 0, Qt::Key_F5, kNone, "123", 0},
        // With decimals, "," and "." put in one decimal separator.
        KeyCase{"CommaPutsInTheDecimalSeparator", "12", 2, kNoSelection, ',', kChar, kNone, "12,", 0, 3, 2},
        KeyCase{"PointPutsInTheDecimalSeparator", "12", 2, kNoSelection, '.', kChar, kNone, "12,", 0, 3, 2},
        KeyCase{"SecondDecimalSeparatorIsRefused", "12,5", 4, kNoSelection, ',', kChar, kNone, "12,5", 1, 4, 2},
        KeyCase{"SeparatorReplacingTheSelectedOneGoesIn", "12,5", 3, 2, ',', kChar, kNone, "12,5", 0, 3, 2}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

// An ignored key press goes on to the parent widgets, so a window can act on Escape or Page Up.
// Return and letters are refused too, but the box accepts the event so that the refusal ends
// there; otherwise Return could, for instance, press a dialog's default button.
TEST(NumEditKeysReachingTheWindow, RefusedCharactersStayInTheBoxOtherKeysPassOn)
{
    forms::test::NumEditTestHost host;
    ASSERT_TRUE(host.showWithFocusInBox());
    const struct {
        Qt::Key key;
        const char* text;
        bool accepted;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    } cases[] = {{Qt::Key_Return, "\r", true}, {Qt::Key_A, "a", true},      {Qt::Key_X, "x", true, Qt::AltModifier},
                 {Qt::Key_PageUp, "", false},  {Qt::Key_Escape, "", false}, {Qt::Key_Left, "", false, Qt::AltModifier}};
    for (const auto& c : cases) {
        // The event stays in the test's hands, so its flag can be read after delivery, which
        // QTest::keyClick() does not allow.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        QApplication::sendEvent(host.edit, &press);
        EXPECT_EQ(press.isAccepted(), c.accepted) << "key " << c.key;
    }
}

// Qt asks the focused widget with ShortcutOverride before it looks for a shortcut; accepting makes
// the key an ordinary press for the box. Ctrl+Z is left to the window here, although the box
// refuses it with a beep when it arrives as a press, that is, when no shortcut took it.
TEST(NumEditKeysReachingTheWindow, OnlyTheBoxsOwnKeysOverrideTheWindowsShortcuts)
{
    forms::test::NumEditTestHost host;
    ASSERT_TRUE(host.showWithFocusInBox());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool overridden;
    } cases[] = {{Qt::Key_C, Qt::ControlModifier, "", true},    {Qt::Key_V, Qt::ControlModifier, "", true},
                 {Qt::Key_Home, Qt::ControlModifier, "", true}, {Qt::Key_5, Qt::NoModifier, "5", true},
                 {Qt::Key_Z, Qt::ControlModifier, "", false},   {Qt::Key_P, Qt::ControlModifier, "", false},
                 {Qt::Key_G, Qt::ControlModifier, "", false},   {Qt::Key_Escape, Qt::NoModifier, "", false},
                 {Qt::Key_S, Qt::AltModifier, "s", false}};
    for (const auto& c : cases) {
        QKeyEvent override(QEvent::ShortcutOverride, c.key, c.modifiers, QString::fromLatin1(c.text));
        // A new event starts as accepted, so without this a box that did nothing would pass for
        // one that claims the key.
        override.ignore();
        QApplication::sendEvent(host.edit, &override);
        EXPECT_EQ(override.isAccepted(), c.overridden) << "key " << c.key << " modifiers " << c.modifiers;
    }
}

} // namespace
