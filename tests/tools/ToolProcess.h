#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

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

} // namespace demotest
