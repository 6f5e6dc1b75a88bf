/*
 * Exercises the X server helper against a live server: a program started on its display, a
 * screenshot of the empty screen and a wait for a window that never appears. The fixture starts a
 * separate 640x480 server for each of its tests and skips the test when that start fails. The last
 * test stands outside the fixture because it needs a server on which start was never called.
 */
#include "xsupport/ImageRegion.h"
#include "xsupport/XProgram.h"
#include "xsupport/XvfbServer.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class XvfbServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip raised in SetUp keeps the test body from running, so no body meets a server that
        // failed to start.
        if (!server.start(QSize(640, 480)))
            GTEST_SKIP() << server.error().toStdString();
    }
    xtest::XvfbServer server;
};

TEST_F(XvfbServerTest, ProgramsRunOnTheServersDisplayUnderXcb)
{
    EXPECT_GE(server.displayNumber(), 0);
    xtest::XProgram program;
    // The shell exits with 3 rather than 0, so the check below cannot pass on a default exit code.
    ASSERT_TRUE(program.start(server, QStringLiteral("/bin/sh"),
                              {QStringLiteral("-c"), QStringLiteral("echo \"$DISPLAY $QT_QPA_PLATFORM\"; exit 3")}))
        << program.error().toStdString();
    ASSERT_TRUE(program.waitForExit(10000)) << program.error().toStdString();
    EXPECT_FALSE(program.crashed());
    EXPECT_EQ(program.exitCode(), 3);
    EXPECT_EQ(program.output().trimmed(), server.display() + QStringLiteral(" xcb"));
}

TEST_F(XvfbServerTest, ScreenshotIsTheWholeScreenAndAnEmptyScreenIsBlank)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.png"));
    ASSERT_TRUE(server.screenshot(path)) << server.error().toStdString();
    EXPECT_EQ(QImage(path).size(), QSize(640, 480));
    // The rectangle has to match the size given in SetUp to cover the whole screen.
    const auto region = xtest::ImageRegion::inspect(path, QRect(0, 0, 640, 480));
    EXPECT_FALSE(region.hasContent()) << region.describe().toStdString();
}

TEST_F(XvfbServerTest, WaitingForAWindowThatNeverComesTimesOutWithAReason)
{
    EXPECT_TRUE(server.waitForWindow(QStringLiteral("^no such window$"), 1000).isEmpty());
    EXPECT_TRUE(server.error().contains(QStringLiteral("no visible window named like")))
        << server.error().toStdString();
}

TEST(XvfbServerStopped, CallsOnAStoppedServerFailWithAReason)
{
    xtest::XvfbServer server;
    EXPECT_FALSE(server.isRunning());
    EXPECT_FALSE(server.sendKeys(QStringLiteral("1"), {QStringLiteral("Escape")}));
    EXPECT_TRUE(server.error().contains(QStringLiteral("not running")));
    xtest::XProgram program;
    EXPECT_FALSE(program.start(server, QStringLiteral("/bin/true")));
    EXPECT_TRUE(program.error().contains(QStringLiteral("not running")));
}

} // namespace
