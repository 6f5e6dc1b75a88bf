#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

#include <functional>

namespace demotest {

// One run of the built r01 tool.
struct ToolRun {
    int exitCode = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;

    // Standard error without its line end, and whether it is exactly one line.
    QString errorLine() const;
    bool errorIsOneLine() const;
};

ToolRun runTool(const QStringList& arguments);
// The same with the tool's environment given (this process's when empty).
ToolRun runTool(const QStringList& arguments, const QProcessEnvironment& environment);
// The tool with `inChild` run in the child process just before it starts the tool (after fork:
// only async-signal-safe calls, such as setrlimit).
ToolRun runTool(const QStringList& arguments, const std::function<void()>& inChild);
// Any program with its standard input given; killed (and reported as "timed out") after
// timeoutMs.
ToolRun runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                   const QByteArray& input, int timeoutMs, const std::function<void()>& inChild = {});

} // namespace demotest
