#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace xtest {

// The outcome of one run of a command-line tool.
struct ToolResult {
    QString command; // as it was run, for messages
    bool finished = false; // it ended by itself within the time allowed
    int exitCode = -1;
    QString output; // standard output and error, merged
    QString error; // why it did not start, crashed or timed out; empty otherwise

    bool ok() const { return finished && exitCode == 0 && error.isEmpty(); }
    // One line for a test failure: the command, and what went wrong with its output.
    QString describe() const;
};

// Runs `program` (a name looked up on PATH) with `arguments` in `environment`, waiting at most
// `timeoutMs`; a tool still running then is killed. A program that is not installed gives an
// error naming it.
ToolResult runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                   int timeoutMs);

} // namespace xtest
