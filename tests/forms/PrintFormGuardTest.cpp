/*
 * Tests how a report window runs the handlers behind its two run buttons: which button they
 * receive, that a second start during a run is dropped, that an exception becomes one error
 * message, and when handlers may be attached. The fixture builds and shows a window with the given
 * handlers, which record into its sender list or into locals of the test, while captured messages
 * stand in for what a user would see. botaoClicado() is true while a handler runs. Two tests
 * construct the window directly, to act on it before FormCreate.
 */
#include "FormsTestSupport.h"
#include "PrintFormTestWindow.h"

#include "forms/FormCreation.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Handler = TCF_Print_Form7::ClickHandler;

// One report window made as the application makes it, with what its handlers saw.
class PrintFormGuard : public ::testing::Test {
protected:
    // Leaving out `imprime` passes an empty handler for that button. A failed assertion in here
    // returns from this helper only, not from the test that called it.
    void create(Handler visualiza, Handler imprime = {})
    {
        window.reset(forms::CreateForm<PrintFormTestWindow>(nullptr, std::move(visualiza), std::move(imprime)));
        ASSERT_TRUE(formstest::showActive(*window));
    }
    // The same handler on both buttons, as the R01 windows attach their run.
    void createWithOneHandler(Handler run) { create(run, run); }

    // Declared before the window, so it is destroyed after it and still there while the window is
    // torn down.
    formstest::CapturedMessages messages;
    std::unique_ptr<PrintFormTestWindow> window;
    QList<QObject*> senders;
};

TEST_F(PrintFormGuard, OneHandlerOnBothButtonsReceivesThePressedButton)
{
    createWithOneHandler([this](QObject* Sender) { senders << Sender; });
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    // The order matters as well: Imprime was pressed first, so it comes first.
    EXPECT_EQ(senders, (QList<QObject*>{window->B_Imprime, window->B_Visualiza}));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(PrintFormGuard, EachButtonCallsItsOwnHandler)
{
    QStringList calls;
    create([&](QObject*) { calls << QStringLiteral("visualiza"); },
           [&](QObject*) { calls << QStringLiteral("imprime"); });
    window->B_Imprime->click();
    window->B_Visualiza->click();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("imprime"), QStringLiteral("visualiza")}));
}

TEST_F(PrintFormGuard, ASecondStartDuringARunIsDroppedSilentlyFromEitherButtonOrTheMenu)
{
    createWithOneHandler([this](QObject* Sender) {
        senders << Sender;
        // Only the first run tries to start others. If the guard failed, the nested runs would
        // show up as extra senders instead of recursing without end.
        if (senders.size() == 1) {
            EXPECT_TRUE(window->botaoClicado());
            window->B_Imprime->click();
            window->B_Visualiza->click();
            // The menu is tried both ways, by calling its click method and by triggering its
            // action.
            window->Imprime1Click(window->Imprime1);
            window->Visualiza1->trigger();
        }
    });
    window->B_Visualiza->click();
    // One entry means all four nested starts were dropped, not queued for after the run.
    EXPECT_EQ(senders, QList<QObject*>{window->B_Visualiza});
    EXPECT_FALSE(window->botaoClicado());
    EXPECT_TRUE(messages.texts.isEmpty());

    // A start after the run has ended goes through again, so the flag blocks only while a handler
    // is active.
    window->B_Imprime->click();
    EXPECT_EQ(senders, (QList<QObject*>{window->B_Visualiza, window->B_Imprime}));
}

TEST_F(PrintFormGuard, AThrowingHandlerClearsTheFlagBeforeItsOneMessage)
{
    int runs = 0;
    createWithOneHandler([&](QObject*) {
        if (++runs == 1)
            throw std::runtime_error("ORA-00942: table or view does not exist");
    });
    // Starts as true so that the check below fails if the callback never runs. The callback reads
    // the flag at the moment the message is shown.
    bool flagWhileShown = true;
    messages.whileShown = [&] { flagWhileShown = window->botaoClicado(); };

    window->B_Visualiza->click();
    ASSERT_EQ(messages.texts, QStringList{QStringLiteral("ORA-00942: table or view does not exist")});
    EXPECT_EQ(messages.kinds, QList<forms::MessageKind>{forms::MessageKind::Error});
    EXPECT_FALSE(flagWhileShown);
    EXPECT_FALSE(window->botaoClicado());

    // The second run does not throw, so two runs with still one message show that the failure left
    // the button usable.
    window->B_Imprime->click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(messages.texts.size(), 1);
}

TEST_F(PrintFormGuard, FocusLeavesTheEditBeforeTheHandlerRuns)
{
    QStringList events;
    QWidget* focusedWhileRunning = nullptr;
    // Starts as true, the opposite of what is expected, so only a handler that really ran can turn
    // it false.
    bool windowHadFocusChild = true;
    createWithOneHandler([&](QObject*) {
        events << QStringLiteral("run");
        focusedWhileRunning = QApplication::focusWidget();
        windowHadFocusChild = window->focusWidget() != nullptr;
    });
    auto* edit = new QLineEdit(window.get());
    edit->setGeometry(100, 80, 100, 22);
    edit->show();
    // The edit belongs to the window, which outlives this test's locals. Destroying this object on
    // return disconnects the lambda before `events` goes away, so a late editingFinished cannot
    // reach it.
    const QObject connectionScope;
    QObject::connect(edit, &QLineEdit::editingFinished, &connectionScope,
                     [&] { events << QStringLiteral("committed"); });
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("12"));
    ASSERT_TRUE(edit->hasFocus());

    // A QToolButton does not take focus from a mouse click by default, so the edit would keep its
    // uncommitted text unless the window clears the focus itself.
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);

    EXPECT_EQ(events, (QStringList{QStringLiteral("committed"), QStringLiteral("run")}));
    EXPECT_EQ(focusedWhileRunning, nullptr);
    // Checked besides the application's focus because a window remembers its own focus child
    // separately.
    EXPECT_FALSE(windowHadFocusChild);
}

TEST_F(PrintFormGuard, AltLetterRunsAtOnceWithThePressShownFirst)
{
    bool downWhenPressed = false;
    createWithOneHandler([this](QObject* Sender) { senders << Sender; });
    const QObject connectionScope;
    // pressed is emitted before the click, so this records whether the button was drawn down ahead
    // of the handler.
    QObject::connect(window->B_Visualiza, &QToolButton::pressed, &connectionScope,
                     [&] { downWhenPressed = window->B_Visualiza->isDown(); });

    // No event is processed after the keys: Qt's animated click would still be waiting.
    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    QTest::keyClick(window.get(), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(senders, (QList<QObject*>{window->B_Visualiza, window->B_Imprime}));
    EXPECT_TRUE(downWhenPressed);
    EXPECT_FALSE(window->B_Visualiza->isDown());
    EXPECT_FALSE(window->B_Imprime->isDown());

    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    // The fixture still owns the window after it closes, so it can be asked whether it is visible.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PrintFormGuard, AltLetterOfADisabledButtonDoesNothing)
{
    createWithOneHandler([this](QObject* Sender) { senders << Sender; });
    window->B_Visualiza->setEnabled(false);
    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    // Qt's animated click fires after about 100 ms, so waiting 150 ms would let a delayed one
    // arrive before the check.
    QTest::qWait(150);
    EXPECT_TRUE(senders.isEmpty());
}

TEST_F(PrintFormGuard, MenuItemsClickTheirButtons)
{
    createWithOneHandler([this](QObject* Sender) { senders << Sender; });
    window->Visualiza1Click(window->Visualiza1);
    window->Imprime1->trigger();
    // The handler receives the button, not the menu item, so it cannot tell the two ways of
    // starting apart.
    EXPECT_EQ(senders, (QList<QObject*>{window->B_Visualiza, window->B_Imprime}));

    window->Sair1Click(window->Sair1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PrintFormGuard, WithoutAttachedHandlersTheFormsOwnHandlersAreKept)
{
    // Overrides only the Imprime handler. Visualiza keeps the one inherited from the form, and
    // clicking it must not produce a message.
    class OverridingWindow : public TCF_Print_Form7 {
    public:
        using TCF_Print_Form7::TCF_Print_Form7;
        void B_ImprimeClick(QObject* Sender) override { imprimeSender = Sender; }
        QObject* imprimeSender = nullptr;
    };
    std::unique_ptr<OverridingWindow> overriding(forms::CreateForm<OverridingWindow>(nullptr));
    overriding->B_Visualiza->click();
    overriding->B_Imprime->click();
    EXPECT_EQ(overriding->imprimeSender, overriding->B_Imprime);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(PrintFormGuard, AClickBeforeFormCreateIsAClearError)
{
    bool ran = false;
    // Constructed directly instead of through CreateForm, so FormCreate has not run when the first
    // click comes.
    PrintFormTestWindow unfinished(nullptr, [&](QObject*) { ran = true; });
    unfinished.B_Visualiza->click();
    EXPECT_FALSE(ran);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.kinds.at(0), forms::MessageKind::Error);
    EXPECT_TRUE(messages.texts.at(0).contains(QStringLiteral("\"Visualiza\""))) << messages.texts.at(0).toStdString();
    EXPECT_TRUE(messages.texts.at(0).contains(QStringLiteral("FormCreate"))) << messages.texts.at(0).toStdString();

    // The handler given at construction survives the refused click and runs once FormCreate has
    // been called.
    unfinished.FormCreate(&unfinished);
    unfinished.B_Visualiza->click();
    EXPECT_TRUE(ran);
}

TEST_F(PrintFormGuard, HandlersAreAttachedOnlyToTheRunButtonsAndOnlyBeforeFormCreate)
{
    PrintFormTestWindow unfinished(nullptr);
    // std::invalid_argument derives from std::logic_error, so this check is the narrower one: a
    // plain logic_error for the wrong button would fail it.
    EXPECT_THROW(unfinished.attachClick(unfinished.B_Sair, [](QObject*) {}), std::invalid_argument);
    unfinished.FormCreate(&unfinished);
    EXPECT_THROW(unfinished.attachClick(unfinished.B_Visualiza, [](QObject*) {}), std::logic_error);
    EXPECT_THROW(unfinished.FormCreate(&unfinished), std::logic_error);
}

TEST_F(PrintFormGuard, FormCreateDispatchesPendingEventsOnce)
{
    bool dispatched = false;
    // Queued, so the lambda runs only when events are dispatched. Nothing in this test body does
    // that except create().
    QMetaObject::invokeMethod(
        qApp, [&] { dispatched = true; }, Qt::QueuedConnection);
    create([](QObject*) {});
    EXPECT_TRUE(dispatched);
    EXPECT_FALSE(window->botaoClicado());
}

} // namespace
