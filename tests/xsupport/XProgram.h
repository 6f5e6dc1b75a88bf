#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace xtest {

class XvfbServer;

// A program under test, run on an XvfbServer's display with QT_QPA_PLATFORM=xcb. Its standard
// output and error go to a log file (never a pipe that could fill while the test types keys) and
// are read back with output(). A program still running when the object is destroyed is killed.
class XProgram {
public:
    XProgram();
    ~XProgram();
    XProgram(const XProgram&) = delete;
    XProgram& operator=(const XProgram&) = delete;

    // Starts `program` with `arguments`; false with error() when it cannot start. `extra`
    // variables are added to (or replace those of) the server's environment().
    bool start(const XvfbServer& server, const QString& program, const QStringList& arguments = {},
               const QProcessEnvironment& extra = {});
    // Waits for the program to end by itself; false with error() on time-out (it keeps running).
    bool waitForExit(int timeoutMs);
    bool isRunning() const;

    // Once ended: its exit code, and whether it crashed (a signal, a sanitizer abort).
    int exitCode() const;
    bool crashed() const;
    // What it has written so far on standard output and error.
    QString output() const;
    QString error() const { return error_; }

private:
    std::unique_ptr<QProcess> process_;
    QTemporaryDir logDir_;
    QString error_;
};

} // namespace xtest
