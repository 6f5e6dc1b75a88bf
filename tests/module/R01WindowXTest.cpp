// End to end on a real X server: a program without Qt loads the library as the host does,
// connects to a demo database and opens the R01 windows, modally and modelessly.

#include "DemoTestDatabase.h"

#include "xsupport/ImageRegion.h"
#include "xsupport/XProgram.h"
#include "xsupport/XvfbServer.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The names serve both as --report arguments and, followed by ": ok", as the lines the host prints
// when the call has returned.
constexpr auto kV8 = "Ex_F_RMonitoramentoDiarioRastreabilidadeV8";
constexpr auto kV6 = "Ex_F_RMonitoramentoDiarioRastreabilidadeV6";

// The X server, the folder and the host process belong to one test, while the demo database is
// shared between the tests.
class R01WindowXTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        demotest::ensureApplication();
        // A machine where the X server cannot start skips these tests instead of failing them. A
        // skip or a failed ASSERT in SetUp also keeps the test body from running.
        if (!server.start())
            GTEST_SKIP() << server.error().toStdString();
        ASSERT_TRUE(folder.isValid());
        connection = folder.filePath(QStringLiteral("connection.txt"));
        QFile file(connection);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The lines are KEY=VALUE with CR LF ends. The file closes when SetUp returns, so its
        // bytes are on disk before startHost passes the path on.
        file.write(QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=1\r\n")
                       .arg(demo().hostPath, demo().userName, demo().password)
                       .toUtf8());
    }

    static const demotest::DemoTestDatabase& demo() { return demotest::DemoTestDatabase::shared(); }

    // r01-host connecting and then making the given report calls.
    void startHost(const QStringList& reportCalls)
    {
        // The runtime folder is the temporary one, which is private to the user as Qt requires.
        QProcessEnvironment settings;
        settings.insert(QStringLiteral("R01_SETTINGS"), demo().settingsPath);
        settings.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        const QStringList arguments = QStringList{QStringLiteral("--library"), QStringLiteral(R01_MODULE_LIBRARY),
                                                  QStringLiteral("--connect"), connection}
            + reportCalls;
        // An ASSERT leaves only this helper, not the test that called it; after a failed start the
        // test stops at its first check for a window.
        ASSERT_TRUE(host.start(server, QStringLiteral(R01_HOST_PROGRAM), arguments, settings))
            << host.error().toStdString();
    }

    // To be called once the last window has been told to close. The exit code is read only after
    // the wait has succeeded, and the output is added to the messages because it holds the host's
    // own account.
    void expectHostEndsWell()
    {
        ASSERT_TRUE(host.waitForExit(60000)) << host.error().toStdString() << host.output().toStdString();
        EXPECT_EQ(host.exitCode(), 0) << host.output().toStdString();
        EXPECT_TRUE(host.output().contains(QStringLiteral("LibExit: ok"))) << host.output().toStdString();
    }

    xtest::XvfbServer server;
    QTemporaryDir folder;
    QString connection;
    // Declared last and so destroyed first, while the display and the folder it uses still exist.
    xtest::XProgram host;
};

TEST_F(R01WindowXTest, TheHostOpensTheWindowPreviewsThePagesAndCloses)
{
    // Without --modeless the report call returns only when its window closes, so its ok line is
    // looked for at the end of the test.
    startHost({QStringLiteral("--report"), QLatin1String(kV8)});
    const QString window = server.waitForWindow(QStringLiteral("^R01 - Monitoramento de Recebimento"), 60000);
    ASSERT_FALSE(window.isEmpty()) << server.error().toStdString() << host.output().toStdString();

    // Tab from the line selector to the date, type the busiest day, then Alt+V for "Visualiza".
    QStringList keys{QStringLiteral("Tab")};
    // The date goes in as eight single key presses: 5 March 2024 would be typed as 0, 5, 0, 3, 2,
    // 0, 2, 4.
    for (const QChar digit : demo().summary.busyDay.toString(QStringLiteral("ddMMyyyy")))
        keys.append(QString(digit));
    keys.append(QStringLiteral("alt+v"));
    ASSERT_TRUE(server.sendKeys(window, keys)) << server.error().toStdString();

    // The title's "ção" reaches the X property through the host's C locale; match its ASCII part.
    const QString preview = server.waitForWindow(QStringLiteral("^Visualiza"), 60000);
    ASSERT_FALSE(preview.isEmpty()) << server.error().toStdString() << host.output().toStdString();
    QThread::msleep(1500); // the first page is drawn once the window is mapped
    const QString screenshot =
        QDir(QStringLiteral(R01_TEST_OUTPUT_DIR)).filePath(QStringLiteral("r01-window-preview.png"));
    ASSERT_TRUE(server.screenshot(screenshot)) << server.error().toStdString();
    const xtest::ImageRegion page = xtest::ImageRegion::inspectMiddle(screenshot, server.screenSize());
    // Finding the window shows only that it was mapped; this check shows that a page was drawn in
    // it. The screenshot stays in the output folder for a look after a failure.
    EXPECT_TRUE(page.hasContent(0.01)) << page.describe().toStdString() << " in " << screenshot.toStdString();

    // The preview is closed first and given half a second to go, before the keys for the report
    // window are sent.
    ASSERT_TRUE(server.sendKeys(preview, {QStringLiteral("Escape")})) << server.error().toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("alt+s")})) << server.error().toStdString();
    expectHostEndsWell();
    EXPECT_TRUE(host.output().contains(QStringLiteral("Ex_F_RMonitoramentoDiarioRastreabilidadeV8: ok")))
        << host.output().toStdString();
}

TEST_F(R01WindowXTest, TwoModelessWindowsLiveSideBySideUntilTheUserClosesThem)
{
    startHost({QStringLiteral("--report"), QLatin1String(kV8), QStringLiteral("--modeless"), QStringLiteral("--report"),
               QLatin1String(kV6), QStringLiteral("--modeless")});
    const QString v8 = server.waitForWindow(QStringLiteral("^R01 - Monitoramento de Recebimento"), 60000);
    ASSERT_FALSE(v8.isEmpty()) << server.error().toStdString() << host.output().toStdString();
    // Both titles begin with "R01 - Monitoramento", so the patterns go on to "de" and "Di" to tell
    // the two windows apart.
    const QString v6 = server.waitForWindow(QStringLiteral("^R01 - Monitoramento Di"), 60000);
    ASSERT_FALSE(v6.isEmpty()) << server.error().toStdString() << host.output().toStdString();
    // Both entry calls have returned while their windows stay open.
    EXPECT_TRUE(host.output().contains(QStringLiteral("Ex_F_RMonitoramentoDiarioRastreabilidadeV6: ok")))
        << host.output().toStdString();
    EXPECT_TRUE(host.isRunning());

    ASSERT_TRUE(server.sendKeys(v8, {QStringLiteral("alt+s")})) << server.error().toStdString();
    QThread::msleep(500);
    EXPECT_TRUE(host.isRunning()) << "closing one window leaves the other and the host running";
    // With the last window closed nothing holds the host any longer, so it must go on to LibExit
    // and end by itself.
    ASSERT_TRUE(server.sendKeys(v6, {QStringLiteral("alt+s")})) << server.error().toStdString();
    expectHostEndsWell();
}

} // namespace
