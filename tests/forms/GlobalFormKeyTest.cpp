/*
 * Sends real key events to a TCF_Global_Form7 window and checks where Enter takes the focus. Among
 * edits the window takes the key and focuses the next control in tab order; in a table it first
 * moves the current cell one column on and then lets the view have the key. The recording controls
 * show which keys got through. Focus exists only in an active window, so both fixtures wait for
 * activation before a test starts.
 */
#include "FormsTestSupport.h"

#include "forms/C_Global_Form7.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using formstest::KeyRecordingEdit;
using formstest::KeyRecordingTableView;

// Tab order: edits[0], edits[1], (a label, a disabled and a hidden edit: never focused), edits[2].
class EnterInEdits : public ::testing::Test {
protected:
    // Tab order follows the order of creation, so the label and the two unusable edits must be
    // made between the second and third recording edit. The window owns them all.
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i)
            edits.push_back(new KeyRecordingEdit(&window));
        new QLabel(QStringLiteral("Data do Abate"), &window);
        auto* disabled = new QLineEdit(&window);
        disabled->setEnabled(false);
        auto* hidden = new QLineEdit(&window);
        hidden->setVisible(false);
        edits.push_back(new KeyRecordingEdit(&window));
        // The positions play no part in the tab order; they only keep the edits from lying on top
        // of one another.
        for (int i = 0; i < 3; ++i)
            edits[i]->setGeometry(10, 50 + 30 * i, 100, 22);
        ASSERT_TRUE(formstest::showActive(window));
    }

    TCF_Global_Form7 window;
    std::vector<KeyRecordingEdit*> edits;
};

// from and to are indexes into edits; editGetsKey tells whether the key reaches the key handler of
// the edit it was sent to.
struct EnterCase {
    const char* name;
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int to;
    bool editGetsKey;
};

void PrintTo(const EnterCase& c, std::ostream* os)
{
    *os << c.name;
}

class EnterMovesOn : public EnterInEdits, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterMovesOn, ToTheNextControlInTabOrderAndTheEditNeverSeesIt)
{
    const EnterCase& c = GetParam();
    edits[c.from]->setFocus();
    // Without this check a failed setFocus() would look like a fault in the Enter handling.
    ASSERT_TRUE(edits[c.from]->hasFocus());

    QTest::keyClick(edits[c.from], c.key, c.modifiers);

    EXPECT_TRUE(edits[c.to]->hasFocus());
    EXPECT_EQ(edits[c.from]->keys.contains(c.key), c.editGetsKey);
}

// Shift and the keypad flag do not change Enter, but Ctrl does: the focus stays and the edit gets
// the key. Tab moves on through Qt's own handling, which comes before keyPressEvent, so the edit
// does not record it either.
INSTANTIATE_TEST_SUITE_P(
    Table, EnterMovesOn,
    ::testing::Values(EnterCase{"ReturnFirstToSecond", 0, Qt::Key_Return, Qt::NoModifier, 1, false},
                      EnterCase{"KeypadEnterSkipsLabelDisabledAndHidden", 1, Qt::Key_Enter, Qt::KeypadModifier, 2,
                                false},
                      EnterCase{"LastWrapsToFirst", 2, Qt::Key_Return, Qt::NoModifier, 0, false},
                      EnterCase{"ShiftEnterIsStillEnter", 0, Qt::Key_Return, Qt::ShiftModifier, 1, false},
                      EnterCase{"CtrlEnterIsAnotherKey", 0, Qt::Key_Return, Qt::ControlModifier, 0, true},
                      EnterCase{"TabIsLeftToTheToolkit", 0, Qt::Key_Tab, Qt::NoModifier, 1, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EnterInEdits, OtherCharactersAreTypedAsUsual)
{
    edits[0]->setFocus();
    QTest::keyClicks(edits[0], QStringLiteral("Abc 12"));
    EXPECT_EQ(edits[0]->text(), QStringLiteral("Abc 12"));
    EXPECT_TRUE(edits[0]->hasFocus());
}

TEST_F(EnterInEdits, AnEditDoesNotSignalReturnPressed)
{
    edits[0]->setFocus();
    // The signal comes from the edit's own key handling, which Enter never reaches here. Code in
    // such a window cannot rely on returnPressed.
    QSignalSpy returnPressed(edits[0], &QLineEdit::returnPressed);
    QTest::keyClick(edits[0], Qt::Key_Return);
    EXPECT_EQ(returnPressed.count(), 0);
}

TEST_F(EnterInEdits, WindowWithoutFocusedControlFocusesTheFirst)
{
    // Gives the focus to the window itself, so there is no current control to move on from and the
    // search starts at the first.
    window.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &window);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(edits[0]->hasFocus());
}

TEST_F(EnterInEdits, KeysOfAnotherWindowAreLeftAlone)
{
    // Has no parent, so it is a window of its own while the form still exists. The form must tell
    // its own controls from others, or it would take this key too.
    KeyRecordingEdit other;
    ASSERT_TRUE(formstest::showActive(other));
    other.setFocus();
    QTest::keyClick(&other, Qt::Key_Return);
    EXPECT_EQ(other.keys, QList<int>{Qt::Key_Return});
    EXPECT_TRUE(other.hasFocus());
}

// A 3 x 5 grid between two edits.
class EnterInTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        before = new QLineEdit(&window);
        view = new KeyRecordingTableView(&window);
        after = new QLineEdit(&window);
        model.setRowCount(3);
        model.setColumnCount(5);
        for (int row = 0; row < 3; ++row) {
            // Each cell holds ten times its row plus its column, so row 2, column 3 reads 23. The
            // model takes ownership of the items.
            for (int column = 0; column < 5; ++column)
                model.setItem(row, column, new QStandardItem(QString::number(row * 10 + column)));
        }
        view->setModel(&model);
        view->setGeometry(10, 50, 500, 150);
        ASSERT_TRUE(formstest::showActive(window));
        view->setFocus();
    }

    TCF_Global_Form7 window;
    QStandardItemModel model;
    QLineEdit* before = nullptr;
    KeyRecordingTableView* view = nullptr;
    QLineEdit* after = nullptr;
};

struct ColumnCase {
    const char* name;
    int column;
    int nextColumn;
};

void PrintTo(const ColumnCase& c, std::ostream* os)
{
    *os << c.name;
}

class EnterInTableColumns : public EnterInTable, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(EnterInTableColumns, MovesOneColumnRightOnTheSameRowAndTheViewStillGetsTheKey)
{
    // Starts in the middle row, so a step up or down would show as well.
    view->setCurrentIndex(model.index(1, GetParam().column));
    QSignalSpy activated(view, &QAbstractItemView::activated);

    QTest::keyClick(view, Qt::Key_Return);

    EXPECT_EQ(view->currentIndex(), model.index(1, GetParam().nextColumn));
    EXPECT_EQ(view->keys, QList<int>{Qt::Key_Return});
    // The view handled the key after the move: it activated the new cell.
    ASSERT_EQ(activated.count(), 1);
    // Carries the index after the move. If the view had handled the key first, it would have
    // activated the starting cell.
    EXPECT_EQ(activated.at(0).at(0).value<QModelIndex>(), model.index(1, GetParam().nextColumn));
    EXPECT_TRUE(view->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Table, EnterInTableColumns,
                         ::testing::Values(ColumnCase{"ThirdToFourth", 2, 3}, ColumnCase{"FifthWrapsToFirst", 4, 0},
                                           ColumnCase{"FirstToSecond", 0, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EnterInTable, SkipsHiddenColumnsAndFollowsTheShownOrder)
{
    view->horizontalHeader()->moveSection(4, 0); // shown: 4 0 1 2 3
    view->setColumnHidden(0, true);
    // With column 0 hidden the shown order is 4 1 2 3, so column 3 is the last. The first Enter
    // wraps to column 4, and the second passes over the hidden 0 to column 1.
    view->setCurrentIndex(model.index(2, 3));
    QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(view->currentIndex(), model.index(2, 4));
    QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(view->currentIndex(), model.index(2, 1));
}

TEST_F(EnterInTable, EnterInACellEditorCommitsTheValueAndMovesOn)
{
    view->setCurrentIndex(model.index(0, 1));
    view->edit(model.index(0, 1));
    // Opening the editor moves the focus into it, which is how the test gets hold of a widget that
    // the view creates itself.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(view->isAncestorOf(editor));
    editor->setText(QStringLiteral("77"));

    QTest::keyClick(editor, Qt::Key_Return);
    // The edit may be finished from the event loop, so the loop runs briefly before the results
    // are read. The editor is then destroyed, which leaves the focus with the view.
    QTest::qWait(50);
    formstest::releaseDeferred();

    // The typed 77 has replaced the cell's 1, and the current cell is one column on, so the commit
    // is not lost when Enter moves.
    EXPECT_EQ(model.item(0, 1)->text(), QStringLiteral("77"));
    EXPECT_EQ(view->currentIndex(), model.index(0, 2));
    EXPECT_TRUE(view->hasFocus());
}

TEST_F(EnterInTable, OtherKeysReachTheView)
{
    // An arrow key moves through the view's own handling, and the single recorded key shows that
    // it arrived once.
    view->setCurrentIndex(model.index(1, 1));
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(view->currentIndex(), model.index(1, 2));
    EXPECT_EQ(view->keys, QList<int>{Qt::Key_Right});
}

} // namespace
