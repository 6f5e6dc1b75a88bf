// The version 8 window on a real X server, dates typed into it the ways people type them: with
// slashes after Tab, after a click into the day, after Ctrl+A; a date that is no day refused with
// a message, the focus back in the box. Each run's DATA_ABATE is read from the statement trace
// the program writes.

#include "xsupport/XProgram.h"
#include "xsupport/XvfbServer.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Every capture of `pattern` (one group) in the program's output so far.
QStringList captured(const xtest::XProgram& program, const QString& pattern)
{
    const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
    QStringList values;
    for (auto it = expression.globalMatch(program.output()); it.hasNext();)
        values.append(it.next().captured(1));
    return values;
}

// Waits until `pattern` has matched `count` times; returns the captures seen by then.
QStringList waitForCaptures(const xtest::XProgram& program, const QString& pattern, int count, int timeoutMs = 30000)
{
    const QDeadlineTimer deadline(timeoutMs);
    QStringList values = captured(program, pattern);
    while (values.size() < count && !deadline.hasExpired() && program.isRunning()) {
        QThread::msleep(50);
        values = captured(program, pattern);
    }
    return values;
}

// xdotool's names for the keys that type `text`.
QStringList keysOf(const QString& text)
{
    QStringList keys;
    for (const QChar character : text)
        keys.append(character == QLatin1Char('/') ? QStringLiteral("slash") : QString(character));
    return keys;
}

const QString kBound = QStringLiteral("^BOUND (\\S+)$");
const QString kMessage = QStringLiteral("^MESSAGE (.+)$");

TEST(R01WindowOnAnXServer, TypedDatesAreTheDatesTheStatementsAreRunWith)
{
    xtest::XvfbServer server;
    if (!server.start())
        GTEST_SKIP() << server.error().toStdString();
    xtest::XProgram program;
    ASSERT_TRUE(program.start(server, QStringLiteral(R01_WINDOW_XVFB_PROGRAM))) << program.error().toStdString();
    const QString window = server.waitForWindow(QStringLiteral("^R01 - Monitoramento de Recebimento"), 60000);
    ASSERT_FALSE(window.isEmpty()) << server.error().toStdString() << program.output().toStdString();
    const QStringList day = waitForCaptures(program, QStringLiteral("^DAY (\\d+ \\d+)$"), 1);
    ASSERT_EQ(day.size(), 1) << program.output().toStdString();
    const QPoint dayPoint(day.front().section(QLatin1Char(' '), 0, 0).toInt(),
                          day.front().section(QLatin1Char(' '), 1, 1).toInt());

    // From the line selector, Tab into the date and type it with its slashes.
    ASSERT_TRUE(server.sendKeys(window, QStringList{QStringLiteral("Tab")} + keysOf(QStringLiteral("30/05/2025"))))
        << server.error().toStdString();
    const QString typed = QStringLiteral(QT_TESTCASE_BUILDDIR "/r01_window_typed_date.png");
    ASSERT_TRUE(server.screenshot(typed)) << server.error().toStdString();
    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("alt+v")})) << server.error().toStdString();
    EXPECT_EQ(waitForCaptures(program, kBound, 1).value(0).toStdString(), "2025-05-30")
        << program.output().toStdString();

    // A click into the day, then the whole date.
    ASSERT_TRUE(server.click(dayPoint)) << server.error().toStdString();
    ASSERT_TRUE(server.sendKeys(window, keysOf(QStringLiteral("12/04/2025")) + QStringList{QStringLiteral("alt+v")}))
        << server.error().toStdString();
    EXPECT_EQ(waitForCaptures(program, kBound, 2).value(1).toStdString(), "2025-04-12")
        << program.output().toStdString();

    // Ctrl+A, then the whole date.
    ASSERT_TRUE(server.click(dayPoint)) << server.error().toStdString();
    ASSERT_TRUE(server.sendKeys(window,
                                QStringList{QStringLiteral("ctrl+a")} + keysOf(QStringLiteral("01/03/2025"))
                                    + QStringList{QStringLiteral("alt+v")}))
        << server.error().toStdString();
    EXPECT_EQ(waitForCaptures(program, kBound, 3).value(2).toStdString(), "2025-03-01")
        << program.output().toStdString();

    // A day February does not have: refused with a message and no statement; once the message is
    // answered the focus is back in the box, so the date typed next goes there.
    ASSERT_TRUE(server.click(dayPoint)) << server.error().toStdString();
    ASSERT_TRUE(server.sendKeys(window,
                                QStringList{QStringLiteral("ctrl+a")} + keysOf(QStringLiteral("31/02/2025"))
                                    + QStringList{QStringLiteral("alt+v")}))
        << server.error().toStdString();
    EXPECT_EQ(waitForCaptures(program, kMessage, 1).value(0).toStdString(), "Data inválida: 31/02/2025")
        << program.output().toStdString();
    const QString message = server.waitForWindow(QStringLiteral("^R01 teste$"));
    ASSERT_FALSE(message.isEmpty()) << server.error().toStdString();
    QThread::msleep(500); // painted
    const QString refused = QStringLiteral(QT_TESTCASE_BUILDDIR "/r01_window_refused_date.png");
    ASSERT_TRUE(server.screenshot(refused)) << server.error().toStdString();
    ASSERT_TRUE(server.sendKeys(message, {QStringLiteral("Return")})) << server.error().toStdString();
    QThread::msleep(500);
    EXPECT_EQ(captured(program, kBound).size(), 3) << "no statement ran for the refused date";
    ASSERT_TRUE(server.sendKeys(window, keysOf(QStringLiteral("28/02/2025")) + QStringList{QStringLiteral("alt+v")}))
        << server.error().toStdString();
    EXPECT_EQ(waitForCaptures(program, kBound, 4).value(3).toStdString(), "2025-02-28")
        << program.output().toStdString();

    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("alt+s")})) << server.error().toStdString();
    ASSERT_TRUE(program.waitForExit(30000)) << program.error().toStdString();
    EXPECT_FALSE(program.crashed()) << program.output().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.output().toStdString();
    EXPECT_TRUE(program.output().contains(QStringLiteral("CLOSED")));
    EXPECT_EQ(captured(program, kMessage).size(), 1) << program.output().toStdString();
}

} // namespace
