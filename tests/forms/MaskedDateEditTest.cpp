// The masked date box: how the ways people type a date land in it, which texts are dates, and
// how a text that is none is refused.

#include "FormsTestSupport.h"

#include "forms/MaskedDateEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A shown, active window with the box and a control before it to come from with Tab; the box's
// beeps are counted.
class DateBoxHost {
public:
    DateBoxHost()
    {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        edit = new forms::MaskedDateEdit(&window);
        layout->addWidget(before);
        layout->addWidget(edit);
        edit->beep = [this] { ++beeps; };
        edit->setDate(QDate(2025, 5, 15));
    }

    bool show()
    {
        before->setFocus();
        return formstest::showActive(window);
    }

    // A point inside the box where a click puts Qt's caret at text position `position`.
    QPoint pointAt(int position) const
    {
        const int y = edit->height() / 2;
        for (int x = 0; x < edit->width(); ++x) {
            if (edit->cursorPositionAt(QPoint(x, y)) == position)
                return {x, y};
        }
        return {};
    }

    QWidget window;
    QLineEdit* before = nullptr;
    forms::MaskedDateEdit* edit = nullptr;
    int beeps = 0;
};

// Types `keys` into the focused box: '\b' is Backspace, '\x7f' Delete, '\x16' Ctrl+V, any
// other character is typed as itself.
void type(QWidget* box, const char* keys)
{
    for (const char* key = keys; *key != '\0'; ++key) {
        switch (*key) {
        case '\b':
            QTest::keyClick(box, Qt::Key_Backspace);
            break;
        case '\x7f':
            QTest::keyClick(box, Qt::Key_Delete);
            break;
        case '\x16':
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        default:
            QTest::keyClick(box, *key);
            break;
        }
    }
}

// How the focus comes into the box before the keys are typed.
enum class Entry {
    Tab, // Tab from the control before it
    CtrlA, // a click at the end of the text, then Ctrl+A
    ClickDay, // a click between the day's two digits
    ClickMonth, // a click between the month's two digits
    CaretAtEnd, // the caret after the year's last digit, nothing selected
};

struct TypingCase {
    const char* name;
    Entry entry;
    const char* keys;
    const char* shown; // the box's text afterwards, "_" for a blank place
    int beeps = 0;
};

class MaskedDateEditTyping : public ::testing::TestWithParam<TypingCase> {
protected:
    DateBoxHost host;
};

TEST_P(MaskedDateEditTyping, TheBoxShowsWhatWasMeant)
{
    const TypingCase& c = GetParam();
    ASSERT_TRUE(host.show());
    QApplication::clipboard()->setText(QStringLiteral("30/05/2025"));
    switch (c.entry) {
    case Entry::Tab:
        QTest::keyClick(host.before, Qt::Key_Tab);
        break;
    case Entry::CtrlA:
        QTest::mouseClick(host.edit, Qt::LeftButton, {}, host.pointAt(10));
        QTest::keyClick(host.edit, Qt::Key_A, Qt::ControlModifier);
        break;
    case Entry::ClickDay:
        QTest::mouseClick(host.edit, Qt::LeftButton, {}, host.pointAt(1));
        break;
    case Entry::ClickMonth:
        QTest::mouseClick(host.edit, Qt::LeftButton, {}, host.pointAt(4));
        break;
    case Entry::CaretAtEnd:
        host.edit->setFocus();
        host.edit->setCursorPosition(10);
        break;
    }
    ASSERT_TRUE(host.edit->hasFocus());

    type(host.edit, c.keys);

    EXPECT_EQ(host.edit->displayText().toStdString(), c.shown);
    EXPECT_EQ(host.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MaskedDateEditTyping,
    ::testing::Values(
        // A whole date replaces the shown one, however the box was entered.
        TypingCase{"TabThenDateWithSlashes", Entry::Tab, "30/05/2025", "30/05/2025"},
        TypingCase{"TabThenDigitsOnly", Entry::Tab, "30052025", "30/05/2025"},
        TypingCase{"CtrlAThenDateWithSlashes", Entry::CtrlA, "30/05/2025", "30/05/2025"},
        TypingCase{"ClickIntoTheDayThenDateWithSlashes", Entry::ClickDay, "30/05/2025", "30/05/2025"},
        TypingCase{"ClickIntoTheDayThenDigitsOnly", Entry::ClickDay, "30052025", "30/05/2025"},
        TypingCase{"CtrlVOverTheSelection", Entry::CtrlA, "\x16", "30/05/2025"},
        // Part of a date.
        TypingCase{"ClickIntoTheMonthRewritesTheMonth", Entry::ClickMonth, "06", "15/06/2025"},
        TypingCase{"ADateTypedOnlyInPartIsLeftIncomplete", Entry::Tab, "3005", "30/05/____"},
        // A slash after one digit of the day or the month ends that part.
        TypingCase{"SingleDigitDayAndMonth", Entry::Tab, "1/5/2025", "01/05/2025"},
        TypingCase{"SingleDigitMonthAfterAWholeDay", Entry::Tab, "30/5/2025", "30/05/2025"},
        // Refused keys beep and change nothing.
        TypingCase{"ALetterIsRefused", Entry::Tab, "3a0", "30/__/____", 1},
        TypingCase{"ASlashBeforeAnyDigitIsRefused", Entry::Tab, "/", "15/05/2025", 1},
        TypingCase{"ASlashInTheYearIsRefused", Entry::Tab, "3005202/5", "30/05/2025", 1},
        TypingCase{"ADigitPastTheYearIsRefused", Entry::CaretAtEnd, "7", "15/05/2025", 1},
        // Backspace and Delete blank digits and leave the slashes.
        TypingCase{"BackspaceBlanksTheDigitBeforeTheCaret", Entry::CaretAtEnd, "\b", "15/05/202_"},
        TypingCase{"BackspaceStepsOverTheSlashes", Entry::CaretAtEnd, "\b\b\b\b\b", "15/0_/____"},
        TypingCase{"BackspaceThenADigitWritesIt", Entry::CaretAtEnd, "\b6", "15/05/2026"},
        TypingCase{"DeleteBlanksTheDigitAfterTheCaret", Entry::ClickDay, "\x7f", "_5/05/2025"},
        TypingCase{"BackspaceOverTheSelectionBlanksIt", Entry::Tab, "\b", "__/__/____"}),
    [](const ::testing::TestParamInfo<TypingCase>& param) { return std::string(param.param.name); });

struct DateTextCase {
    const char* name;
    const char* text;
    QDate date; // invalid when the text is no date
};

class MaskedDateEditDate : public ::testing::TestWithParam<DateTextCase> {};

TEST_P(MaskedDateEditDate, OnlyAWholeRealDateIsADate)
{
    forms::MaskedDateEdit edit;
    edit.setText(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(edit.date(), GetParam().date) << edit.displayText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, MaskedDateEditDate,
                         ::testing::Values(DateTextCase{"Ordinary", "30/05/2025", QDate(2025, 5, 30)},
                                           DateTextCase{"LeapDay", "29/02/2024", QDate(2024, 2, 29)},
                                           DateTextCase{"LastDayOfTheRange", "31/12/9999", QDate(9999, 12, 31)},
                                           DateTextCase{"LeapDayOfACommonYear", "29/02/2025", QDate()},
                                           DateTextCase{"ThirtyFirstOfFebruary", "31/02/2025", QDate()},
                                           DateTextCase{"AllZeros", "00/00/0000", QDate()},
                                           DateTextCase{"MonthThirteen", "01/13/2025", QDate()},
                                           DateTextCase{"YearZero", "01/01/0000", QDate()},
                                           DateTextCase{"YearCutShort", "30/05/20", QDate()},
                                           DateTextCase{"Blank", "", QDate()}),
                         [](const ::testing::TestParamInfo<DateTextCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(MaskedDateEdit, WritesDatesAsDayMonthYearAndBlanksForNoDate)
{
    forms::MaskedDateEdit edit;
    edit.setDate(QDate(2025, 3, 4));
    EXPECT_EQ(edit.displayText(), QStringLiteral("04/03/2025"));
    EXPECT_EQ(edit.date(), QDate(2025, 3, 4));
    edit.setDate(QDate());
    EXPECT_EQ(edit.displayText(), QStringLiteral("__/__/____"));
}

TEST(MaskedDateEdit, EnteringWithTabSelectsTheDateAndTabLeavesInOnePress)
{
    DateBoxHost host;
    auto* after = new QLineEdit(&host.window);
    host.window.layout()->addWidget(after);
    ASSERT_TRUE(host.show());
    QTest::keyClick(host.before, Qt::Key_Tab);
    ASSERT_TRUE(host.edit->hasFocus());
    EXPECT_EQ(host.edit->selectedText(), QStringLiteral("15/05/2025"));
    QTest::keyClick(host.edit, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
}

TEST(MaskedDateEdit, ACheckedDateThatIsNoneIsRefusedWithTheTextAndTheFocusComesBack)
{
    DateBoxHost host;
    formstest::CapturedMessages messages;
    ASSERT_TRUE(host.show());
    host.edit->setText(QStringLiteral("31/02/2025"));
    EXPECT_EQ(host.edit->checkedDate(), std::nullopt);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Data inválida: 31/02/2025")});
    EXPECT_EQ(messages.kinds.value(0), forms::MessageKind::Error);
    EXPECT_TRUE(host.edit->hasFocus());
    EXPECT_EQ(host.edit->selectedText(), QStringLiteral("31/02/2025"));
    EXPECT_EQ(host.edit->displayText(), QStringLiteral("31/02/2025")) << "never replaced by another day";

    host.edit->setText(QStringLiteral("3005"));
    messages.texts.clear();
    EXPECT_EQ(host.edit->checkedDate(), std::nullopt);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Data inválida: 30/05/____")});

    host.edit->setText(QStringLiteral("30/05/2025"));
    messages.texts.clear();
    EXPECT_EQ(host.edit->checkedDate(), QDate(2025, 5, 30));
    EXPECT_TRUE(messages.texts.isEmpty());
}

} // namespace
