// What the user types and picks in the R01 windows: the date a typed text binds, a date that is no
// day refused before any statement, the choices kept through minimising and restoring, and Tab
// reaching the checked GTA mode.

#include "R01HostFixture.h"
#include "R01WindowSeams.h"

#include "dac/StatementTrace.h"
#include "forms/FormCreation.h"
#include "forms/MaskedDateEdit.h"
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV6.h"
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV8.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using V8 = TF_RMonitoramentoDiarioRastreabilidadeV8;
using V6 = TF_RMonitoramentoDiarioRastreabilidadeV6;

class R01WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        R01WindowSeams::addOneLot(host);
        // Each statement leaves its kind, but a day is kept only from the receiving query. Cutting
        // the value to ten characters drops a time part, so 2025-05-30 followed by a time compares
        // as 2025-05-30.
        host.library().DBXConnection.setTraceHook([this](const dac::TraceEvent& event) {
            const QString kind = R01WindowSeams::statementKind(event.sql);
            statements.append(kind);
            for (const auto& [name, value] : event.params) {
                if (kind == QLatin1String("Q_Relatorio")
                    && name.compare(QLatin1String("DATA_ABATE"), Qt::CaseInsensitive) == 0)
                    boundDays.append(value.left(10));
            }
        });
    }

    // The hook writes to members of this fixture, and host is destroyed after those lists, so the
    // hook has to go first.
    void TearDown() override { host.library().DBXConnection.setTraceHook({}); }

    // A window of `Window` shown and active, the trace cleared of its show steps.
    template <typename Window>
    std::unique_ptr<Window> open()
    {
        std::unique_ptr<Window> window(forms::CreateForm<Window>(nullptr, host.library()));
        window->show();
        // Focus checks and Tab movement depend on an active window, so the tests wait for
        // activation before sending keys.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Only statements is cleared here. It starts empty for the test's own clicks, which lets a
        // test assert that nothing ran.
        statements.clear();
        return window;
    }

    R01HostFixture host;
    R01WindowSeams seams;
    QStringList statements;
    QStringList boundDays; // DATA_ABATE of each receiving query, as yyyy-MM-dd
};

// How the user comes into the date box before typing the date.
enum class Entry { TabFromTheLine, CtrlA, ClickIntoTheDay };

// The name becomes the suffix of the generated test, so it has to be unique in the table and hold
// only letters, digits or underscores.
struct TypedDateCase {
    const char* name;
    Entry entry;
    const char* typed;
};

class R01WindowTypedDate : public R01WindowInputTest, public ::testing::WithParamInterface<TypedDateCase> {};

TEST_P(R01WindowTypedDate, VisualizaBindsTheTypedDate)
{
    auto window = open<V8>();
    forms::MaskedDateEdit* box = window->cxDateEditDataAbate;
    switch (GetParam().entry) {
    // This route also checks the tab order, since the date box must follow the line box directly.
    case Entry::TabFromTheLine:
        window->DBLookupComboBoxLinha->setFocus();
        QTest::keyClick(window->DBLookupComboBoxLinha, Qt::Key_Tab);
        break;
    case Entry::CtrlA:
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        break;
    case Entry::ClickIntoTheDay: {
        // Between the day's two digits.
        QPoint day;
        // The column is searched pixel by pixel because its place depends on font and style.
        // Cursor position 1 is after the first digit. A hit at x = 0 still ends the loop, as the
        // point is null only when y is 0 too.
        for (int x = 0; x < box->width() && day.isNull(); ++x) {
            if (box->cursorPositionAt(QPoint(x, box->height() / 2)) == 1)
                day = QPoint(x, box->height() / 2);
        }
        QTest::mouseClick(box, Qt::LeftButton, {}, day);
        break;
    }
    }
    // QTest sends keys straight to the widget it is given, focused or not, so this check is what
    // proves that the entry route worked.
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QString::fromLatin1(GetParam().typed));
    window->B_Visualiza->click();

    EXPECT_TRUE(seams.messages.isEmpty()) << seams.messages.join('\n').toStdString();
    // The list comparison also proves that the receiving query ran once. Typed with or without
    // slashes, 30/05/2025 has to arrive as 2025-05-30.
    EXPECT_EQ(boundDays, QStringList{QStringLiteral("2025-05-30")});
    EXPECT_EQ(seams.previews, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, R01WindowTypedDate,
                         ::testing::Values(TypedDateCase{"TabWithSlashes", Entry::TabFromTheLine, "30/05/2025"},
                                           TypedDateCase{"TabDigitsOnly", Entry::TabFromTheLine, "30052025"},
                                           TypedDateCase{"CtrlAWithSlashes", Entry::CtrlA, "30/05/2025"},
                                           TypedDateCase{"ClickIntoTheDayWithSlashes", Entry::ClickIntoTheDay,
                                                         "30/05/2025"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class R01WindowRefusedDate : public R01WindowInputTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(R01WindowRefusedDate, ADateThatIsNoDayIsRefusedBeforeAnyStatementByEitherButton)
{
    auto window = open<V8>();
    int printDialogs = 0;
    // Returning false acts as a cancelled dialog; the counter shows that a refused date never gets
    // that far.
    window->setPrintDialogRunner([&](report::PrintDialog&) {
        ++printDialogs;
        return false;
    });
    window->cxDateEditDataAbate->setText(QString::fromLatin1(GetParam()));
    // The expected message quotes what the box displays, which the mask can make different from
    // the text that was set.
    const QString shown = window->cxDateEditDataAbate->displayText();

    for (QToolButton* button : {window->B_Visualiza, window->B_Imprime}) {
        seams.messages.clear();
        // Focus is moved off the box first, so finding it there after the click proves that the
        // refusal moved it back.
        window->setFocus();
        button->click();
        EXPECT_EQ(seams.messages, QStringList{QStringLiteral("Data inválida: ") + shown})
            << button->text().toStdString();
        // The list is not cleared between the two buttons, so it covers both clicks.
        EXPECT_TRUE(statements.isEmpty()) << statements.join(' ').toStdString();
        EXPECT_TRUE(window->cxDateEditDataAbate->hasFocus()) << "the focus goes back to the box";
        EXPECT_EQ(window->cxDateEditDataAbate->displayText(), shown) << "the text is kept as typed";
        EXPECT_FALSE(window->botaoClicado());
    }
    EXPECT_EQ(seams.previews, 0);
    EXPECT_EQ(printDialogs, 0);

    // Mended, the next run goes through.
    seams.messages.clear();
    window->cxDateEditDataAbate->setText(QStringLiteral("14/03/2025"));
    window->B_Visualiza->click();
    EXPECT_TRUE(seams.messages.isEmpty()) << seams.messages.join('\n').toStdString();
    // boundDays was never cleared, so a single entry also shows that the refused clicks bound no
    // day.
    EXPECT_EQ(boundDays, QStringList{QStringLiteral("2025-03-14")});
}

// The cases are a day past the month's end, 29 February in a year that is not a leap year, all
// zeros, an incomplete year and an empty text.
INSTANTIATE_TEST_SUITE_P(Texts, R01WindowRefusedDate,
                         ::testing::Values("31/02/2025", "29/02/2025", "00/00/0000", "30/05/20", ""));

TEST_F(R01WindowInputTest, MinimisingAndRestoringKeepTheUsersChoices)
{
    auto window = open<V8>();
    // Each choice differs from what showing the window sets (first line, today, the serial number
    // mode), so a repeated set-up would be noticed.
    window->DBLookupComboBoxLinha->setCurrentIndex(window->DBLookupComboBoxLinha->findData(R01HostFixture::kOtherLine));
    window->cxDateEditDataAbate->setDate(R01HostFixture::kDay);
    window->rbGTAFaixa->setChecked(true);

    window->setWindowState(Qt::WindowMinimized);
    // Pending events are delivered between the two state changes, so the window handles the
    // minimising before it is restored.
    QApplication::processEvents();
    window->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();

    EXPECT_EQ(window->lineKeyValue(), R01HostFixture::kOtherLine);
    EXPECT_EQ(window->cxDateEditDataAbate->displayText().toStdString(), "14/03/2025");
    EXPECT_TRUE(window->rbGTAFaixa->isChecked());
    // open() emptied the list after the first show, so a line query found here could only come
    // from minimising or restoring.
    EXPECT_FALSE(statements.contains(QStringLiteral("Q_LinhaProducao"))) << "the show steps did not run again";

    // Shown again by the program, the window starts afresh.
    window->hide();
    // An explicit hide and show does run the set-up again: the line returns to the first one and
    // the date to today.
    window->show();
    EXPECT_EQ(window->lineKeyValue(), R01HostFixture::kLine);
    EXPECT_EQ(window->cxDateEditDataAbate->date(), QDate::currentDate());
}

struct TabStopCase {
    const char* name;
    bool version6;
    bool checkPorFaixa; // the mode the user checks before tabbing
};

class R01WindowTabStop : public R01WindowInputTest, public ::testing::WithParamInterface<TabStopCase> {};

// From the date box, Tab reaches the checked GTA mode and the next Tab leaves the pair.
TEST_P(R01WindowTabStop, TabReachesTheCheckedModeOnly)
{
    // Both versions derive from R01Window, so the same steps run on either through the base
    // pointer.
    std::unique_ptr<r01::R01Window> window;
    if (GetParam().version6)
        window = open<V6>();
    else
        window = open<V8>();
    QRadioButton* checked = GetParam().checkPorFaixa ? window->rbGTAFaixa : window->RbGTANumeroSerie;
    checked->setChecked(true);

    window->cxDateEditDataAbate->setFocus();
    QTest::keyClick(window->cxDateEditDataAbate, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Names are compared instead of pointers so that a failure prints which widget had the focus.
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), checked->objectName().toStdString());
    // Landing on the line box shows that the unchecked button of the pair is not a tab stop of its
    // own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(),
              window->DBLookupComboBoxLinha->objectName().toStdString())
        << "the pair is left";
}

// Each version is tried with its default mode and with the other one, because the tab stop has to
// follow the checked button.
INSTANTIATE_TEST_SUITE_P(Table, R01WindowTabStop,
                         ::testing::Values(TabStopCase{"V8TodaNumeracao", false, false},
                                           TabStopCase{"V8PorFaixa", false, true},
                                           TabStopCase{"V6PorFaixa", true, true},
                                           TabStopCase{"V6TodaNumeracao", true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
