/*
 * Starts a program, feeds its standard input, waits for it and collects the result in a ToolRun.
 * The runTool overloads differ only in the environment or child hook they pass on to runProgram,
 * which does the work.
 */
#include "ToolProcess.h"

#include "DemoTestDatabase.h"

#include <QProcess>
#include <QString>

namespace demotest {

namespace {

// Hashing passwords is slow by design and slower under the sanitizers: be patient.
constexpr int kToolTimeoutMs = 280000;

} // namespace

QString ToolRun::errorLine() const
{
    return QString::fromUtf8(err).trimmed();
}

bool ToolRun::errorIsOneLine() const
{
    // Rejects empty output, text without a line end and "a\nb\n", which has two.
    return err.endsWith('\n') && err.count('\n') == 1;
}

ToolRun runTool(const QStringList& arguments)
{
    return runTool(arguments, QProcessEnvironment());
}

ToolRun runTool(const QStringList& arguments, const QProcessEnvironment& environment)
{
    return runProgram(QStringLiteral(R01_TOOL_PATH), arguments, environment, {}, kToolTimeoutMs);
}

ToolRun runTool(const QStringList& arguments, const std::function<void()>& inChild)
{
    return runProgram(QStringLiteral(R01_TOOL_PATH), arguments, QProcessEnvironment(), {}, kToolTimeoutMs, inChild);
}

ToolRun runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                   const QByteArray& input, int timeoutMs, const std::function<void()>& inChild)
{
    ensureApplication();
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(program, arguments);
    ToolRun run;
    // A program that cannot start keeps the exit code -1, with the reason in err.
    if (!process.waitForStarted(60000)) {
        run.err = process.errorString().toUtf8();
        return run;
    }
    process.write(input);
    // Closing the channel gives the child end of file, without which a program reading its input
    // to the end would wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed process to end before the QProcess is destroyed.
        process.waitForFinished();
        run.err = "timed out";
        return run;
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace demotest
