#pragma once

#include <QPoint>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace xtest {

// An Xvfb X server of a test's own, on a display number the server picks itself among the free
// ones (-displayfd), so tests running side by side never collide. The server stops when the
// object is destroyed.
//
// Typical end-to-end test:
//
//     xtest::XvfbServer server;
//     if (!server.start())
//         GTEST_SKIP() << server.error();          // Xvfb missing or unable to start
//     xtest::XProgram program;
//     ASSERT_TRUE(program.start(server, programPath, {})) << program.error();
//     const QString window = server.waitForWindow(QStringLiteral("^Visualiza"));
//     ASSERT_FALSE(window.isEmpty()) << server.error() << program.output();
//     ASSERT_TRUE(server.sendKeys(window, {"Next", "ctrl+End"})) << server.error();
//     ASSERT_TRUE(server.screenshot(pngPath)) << server.error();
//     EXPECT_TRUE(xtest::ImageRegion::inspect(pngPath, pageArea).hasContent());
//     ASSERT_TRUE(server.sendKeys(window, {"Escape"})) << server.error();
//     ASSERT_TRUE(program.waitForExit(10000)) << program.error();
//     EXPECT_EQ(program.exitCode(), 0) << program.output();
//
// Every call that can fail returns false (or an empty string) and leaves the reason in error().
// The helper tools are xdotool (keys, window search) and ImageMagick's import (screenshots);
// a missing tool is reported by name.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts Xvfb with one screen of `screenSize` at 24 bits and waits until it accepts
    // clients. False when Xvfb is not installed, does not start, or names no display within
    // `timeoutMs`; error() then says which, with Xvfb's own output. Tests GTEST_SKIP with it.
    bool start(QSize screenSize = QSize(1280, 1024), int timeoutMs = 15000);
    // Stops the server (SIGTERM, then SIGKILL after a few seconds). Safe to call twice.
    void stop();
    bool isRunning() const;

    int displayNumber() const { return displayNumber_; } // -1 until started
    QString display() const; // ":N"
    QSize screenSize() const { return screenSize_; }

    // The current environment with DISPLAY set to this server and QT_QPA_PLATFORM=xcb, for
    // programs and tools run on it.
    QProcessEnvironment environment() const;

    // Waits until a visible window whose name matches `titlePattern` (a regular expression, as
    // `xdotool search --name` reads it) exists; returns its window id, empty on time-out.
    // xdotool matches the ICCCM name (WM_NAME), which Qt encodes through the C library's locale:
    // in a process whose locale is "C" a title like "Visualização" arrives garbled there, so
    // prefer a pattern of its ASCII part ("^Visualiza").
    QString waitForWindow(const QString& titlePattern, int timeoutMs = 15000);
    // Gives `windowId` the input focus and types `keys` in order, as xdotool names them
    // ("Next", "Prior", "ctrl+End", "Escape", "3", "Return"), `delayMs` apart.
    bool sendKeys(const QString& windowId, const QStringList& keys, int delayMs = 100);
    // Clicks the left mouse button at `screenPoint` (screen coordinates), as a user's click
    // arrives: the pointer moves there first.
    bool click(QPoint screenPoint);
    // Saves the whole screen as a PNG (ImageMagick `import -window root`).
    bool screenshot(const QString& pngPath);

    // Why the last failing call failed.
    QString error() const { return error_; }

private:
    bool fail(const QString& message);
    QString serverLog() const;

    std::unique_ptr<QProcess> process_;
    QTemporaryDir logDir_;
    int displayNumber_ = -1;
    QSize screenSize_;
    QString error_;
};

} // namespace xtest
