// End to end on a real X server: a program without Qt loads the library as the host does,
// connects to a demo database, opens the version 8 window modally, previews the busiest day,
// closes the preview and the window, and releases the library.

#include "../tools/DemoTestDatabase.h"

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

TEST(R01WindowXTest, TheHostOpensTheWindowPreviewsThePagesAndCloses)
{
    demotest::ensureApplication();
    xtest::XvfbServer server;
    if (!server.start())
        GTEST_SKIP() << server.error().toStdString();

    const demotest::DemoTestDatabase& demo = demotest::DemoTestDatabase::shared();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString connection = folder.filePath(QStringLiteral("connection.txt"));
    {
        QFile file(connection);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=1\r\n")
                       .arg(demo.hostPath, demo.userName, demo.password)
                       .toUtf8());
    }
    QProcessEnvironment settings;
    settings.insert(QStringLiteral("R01_SETTINGS"), demo.settingsPath);
    settings.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());

    xtest::XProgram host;
    ASSERT_TRUE(host.start(server, QStringLiteral(R01_HOST_PROGRAM),
                           {QStringLiteral("--library"), QStringLiteral(R01_MODULE_LIBRARY), QStringLiteral("--connect"),
                            connection, QStringLiteral("--report"),
                            QStringLiteral("Ex_F_RMonitoramentoDiarioRastreabilidadeV8")},
                           settings))
        << host.error().toStdString();
    const QString window = server.waitForWindow(QStringLiteral("^R01 - Monitoramento de Recebimento"), 60000);
    ASSERT_FALSE(window.isEmpty()) << server.error().toStdString() << host.output().toStdString();

    // Tab from the line selector to the date, type the busiest day, then Alt+V for "Visualiza".
    QStringList keys{QStringLiteral("Tab")};
    for (const QChar digit : demo.summary.busyDay.toString(QStringLiteral("ddMMyyyy")))
        keys.append(QString(digit));
    keys.append(QStringLiteral("alt+v"));
    ASSERT_TRUE(server.sendKeys(window, keys)) << server.error().toStdString();

    const QString preview = server.waitForWindow(QStringLiteral("^Visualiza"), 60000);
    ASSERT_FALSE(preview.isEmpty()) << server.error().toStdString() << host.output().toStdString();
    QThread::msleep(1500);  // the first page is drawn once the window is mapped
    const QString screenshot = QDir(QStringLiteral(R01_TEST_OUTPUT_DIR)).filePath(QStringLiteral("r01-window-preview.png"));
    ASSERT_TRUE(server.screenshot(screenshot)) << server.error().toStdString();
    const QSize screen = server.screenSize();
    const xtest::ImageRegion page = xtest::ImageRegion::inspect(
        screenshot, QRect(screen.width() / 8, screen.height() / 6, screen.width() * 3 / 4, screen.height() * 2 / 3));
    EXPECT_TRUE(page.hasContent(0.01)) << page.describe().toStdString() << " in " << screenshot.toStdString();

    ASSERT_TRUE(server.sendKeys(preview, {QStringLiteral("Escape")})) << server.error().toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("alt+s")})) << server.error().toStdString();
    ASSERT_TRUE(host.waitForExit(60000)) << host.error().toStdString() << host.output().toStdString();
    EXPECT_EQ(host.exitCode(), 0) << host.output().toStdString();
    EXPECT_TRUE(host.output().contains(QStringLiteral("Ex_F_RMonitoramentoDiarioRastreabilidadeV8: ok")))
        << host.output().toStdString();
    EXPECT_TRUE(host.output().contains(QStringLiteral("LibExit: ok"))) << host.output().toStdString();
}

} // namespace
