// The report launcher: which windows a server clock far from the local clock refuses, and
// who destroys the window afterwards.

#include "R01HostFixture.h"

#include "dac/DatabaseError.h"
#include "forms/ExibeRelatorio.h"
#include "forms/FormCreation.h"
#include "forms/StandardMessage.h"
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV8.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// In seconds, as setClockOffsetSeconds takes it; the millisecond table below multiplies by 1000.
constexpr qint64 kHour = 3600;

struct ClockCase {
    const char* name;
    // Positive when the server is ahead of the local clock, negative when it is behind.
    qint64 serverMinusLocalMs;
    bool agree;
};

class ClocksAgreeTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClocksAgreeTest, ThreeHoursEitherWayIsTheLimit)
{
    // Late in the evening on purpose: three hours ahead is 02:00 on 15 March, and the two must
    // still agree. A comparison of dates or of times of day alone would fail here.
    const QDateTime local(QDate(2025, 3, 14), QTime(23, 0));
    const QDateTime server = local.addMSecs(GetParam().serverMinusLocalMs);
    EXPECT_EQ(forms::clocksAgree(server, local), GetParam().agree);
}

// The limit itself still agrees, in both directions: 10,800,000 ms ahead passes, 10,800,001 ms
// does not.
INSTANTIATE_TEST_SUITE_P(
    Table, ClocksAgreeTest,
    ::testing::Values(ClockCase{.name = "same", .serverMinusLocalMs = 0, .agree = true},
                      ClockCase{.name = "ahead3h", .serverMinusLocalMs = 3 * kHour * 1000, .agree = true},
                      ClockCase{.name = "ahead3h1ms", .serverMinusLocalMs = 3 * kHour * 1000 + 1, .agree = false},
                      ClockCase{.name = "ahead3h1s", .serverMinusLocalMs = 3 * kHour * 1000 + 1000, .agree = false},
                      ClockCase{.name = "behind3h", .serverMinusLocalMs = -3 * kHour * 1000, .agree = true},
                      ClockCase{.name = "behind3h1s", .serverMinusLocalMs = -3 * kHour * 1000 - 1000, .agree = false},
                      ClockCase{.name = "aheadADay", .serverMinusLocalMs = 24 * kHour * 1000, .agree = false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class ExibeRelatorioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A text shown as any other kind than a warning gets a "?" in front, so comparing the list
        // with the plain text also checks the kind.
        previousPresenter = forms::setMessagePresenter([this](QWidget*, forms::MessageKind kind, const QString& text) {
            warnings.append(kind == forms::MessageKind::Warning ? text : QStringLiteral("?") + text);
        });
        // Returns at once without closing the window, so a window found destroyed after the call
        // was destroyed by the launcher and not by a close.
        previousShow = forms::setModalShow([this](QDialog& window) {
            shownModal = true;
            EXPECT_FALSE(window.testAttribute(Qt::WA_DeleteOnClose));
        });
    }
    void TearDown() override
    {
        // Both replacements capture this fixture, so leaving them installed would let a later test
        // call into a destroyed object.
        forms::setModalShow(previousShow);
        forms::setMessagePresenter(previousPresenter);
    }

    // Opens a new version 8 window through the launcher with the server this far ahead.
    QPointer<QDialog> launch(qint64 serverAheadSeconds, bool modal)
    {
        host.admin().setClockOffsetSeconds(serverAheadSeconds);
        // The server's clock has whole seconds; start early in a second so that the reading's
        // lost fraction and the time the call takes stay well below one second.
        while (QTime::currentTime().msec() > 300)
            QThread::msleep(5);
        // QPointer turns null when the dialog is destroyed, which is how the tests see what became
        // of the window without touching freed memory.
        QPointer<QDialog> window = forms::CreateForm<TF_RMonitoramentoDiarioRastreabilidadeV8>(nullptr, host.library());
        forms::ExibeRelatorio([this] { return host.library().RetornaDataServidor(); }, window, modal);
        return window;
    }

    R01HostFixture host;
    QStringList warnings;
    bool shownModal = false;
    forms::MessagePresenter previousPresenter;
    forms::ModalShow previousShow;
};

TEST_F(ExibeRelatorioTest, AModalWindowWithinThreeHoursIsShownAndThenDestroyed)
{
    // Exactly on the limit. The reading drops the fraction of the second, so the measured lead
    // comes out slightly under three hours and stays allowed.
    const QPointer<QDialog> window = launch(3 * kHour, true);
    EXPECT_TRUE(shownModal);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(window.isNull());
}

TEST_F(ExibeRelatorioTest, AModalWindowBeyondThreeHoursIsRefusedWithTheWarning)
{
    // One second beyond is enough despite the dropped fraction: read 0.3 s into a second, 10,801 s
    // ahead measures about 10,800.7 s, and 10,801 s behind about 10,801.3 s.
    for (const qint64 offset : {3 * kHour + 1, -3 * kHour - 1}) {
        warnings.clear();
        shownModal = false;
        const QPointer<QDialog> window = launch(offset, true);
        EXPECT_FALSE(shownModal) << offset;
        EXPECT_EQ(warnings,
                  QStringList{QStringLiteral("Data/hora do servidor é muito diferente do computador local.")});
        // A refused window was never shown, yet the launcher has still taken it over and destroyed
        // it.
        EXPECT_TRUE(window.isNull()) << offset;
    }
}

// The module's report windows belong to a host window that is never shown; a message box over
// it stood at that window's unset place, the top-left corner of the screen.
TEST_F(ExibeRelatorioTest, TheWarningOverTheHostsHiddenWindowIsCentredOnTheScreen)
{
    forms::setMessagePresenter({}); // the real message box
    QWidget hostWindow;
    host.admin().setClockOffsetSeconds(5 * kHour);
    QString shownText;
    QRect shownAt;
    QRect screenArea;
    // The real box blocks inside ExibeRelatorio in its own event loop, so a timer has to find,
    // measure and answer it from there. Without the timer the test would wait for a user.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up yet; the next tick, 20 ms later, looks again.
        if (box == nullptr || !box->isVisible())
            return;
        shownText = box->text();
        // Text and geometry are taken before done(), while the box is still on the screen.
        shownAt = box->frameGeometry();
        screenArea = box->screen()->availableGeometry();
        box->done(QMessageBox::Ok);
    });
    answer.start();

    forms::ExibeRelatorio([this] { return host.library().RetornaDataServidor(); },
                          forms::CreateForm<TF_RMonitoramentoDiarioRastreabilidadeV8>(&hostWindow, host.library()),
                          true);

    // Has to stop the test on failure: had no box been seen, both rectangles would be null with
    // equal centres, and the check below would pass for nothing.
    ASSERT_EQ(shownText, QString::fromUtf8(forms::kClockWarning));
    // Two pixels in all allow for the rounding of each centre to whole pixels.
    EXPECT_LE((shownAt.center() - screenArea.center()).manhattanLength(), 2)
        << "box at " << shownAt.x() << "," << shownAt.y() << " " << shownAt.width() << "x" << shownAt.height()
        << " on a screen of " << screenArea.width() << "x" << screenArea.height();
    EXPECT_FALSE(shownModal);
}

TEST_F(ExibeRelatorioTest, AModelessWindowIsShownWhateverTheClocksAndDestroyedWhenClosed)
{
    // A day apart, far more than the difference that refuses a modal window.
    const QPointer<QDialog> window = launch(24 * kHour, false);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_FALSE(shownModal);

    window->close();
    // No event loop runs here, so a deletion deferred by the close happens only when its event is
    // sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ExibeRelatorioTest, AClockThatCannotBeReadFailsTheCallAndReleasesTheWindow)
{
    QPointer<QDialog> window = forms::CreateForm<TF_RMonitoramentoDiarioRastreabilidadeV8>(nullptr, host.library());
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a clock returning QDateTime.
    const auto failingClock = []() -> QDateTime {
        throw dac::DatabaseError(QStringLiteral("ORA-03113"), QStringLiteral("end-of-file on communication channel"));
    };
    // The error passes through to the caller, and the window has to be destroyed on that path too.
    EXPECT_THROW(forms::ExibeRelatorio(failingClock, window, true), dac::DatabaseError);
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(shownModal);
}

} // namespace
