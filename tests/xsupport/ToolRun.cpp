/*
 * Runs a command-line tool to its end, blocking the caller, and packs the outcome into a
 * ToolResult. Each early return leaves `finished` false and fills `error`, so ok() holds only for
 * a normal end with exit code 0. describe() turns the same fields into a message.
 */
#include "xsupport/ToolRun.h"

#include <QProcess>
#include <QStandardPaths>

namespace xtest {

QString ToolResult::describe() const
{
    QString text = QStringLiteral("`%1`").arg(command);
    if (!error.isEmpty())
        text += QStringLiteral(": ") + error;
    else if (exitCode != 0)
        text += QStringLiteral(": exit code %1").arg(exitCode);
    const QString trimmed = output.trimmed();
    // The tail is kept, since a tool's last lines usually tell why it failed.
    if (!trimmed.isEmpty())
        text += QStringLiteral("; output: ") + trimmed.right(2000);
    return text;
}

ToolResult runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                   int timeoutMs)
{
    ToolResult result;
    // Joined without quoting, for messages only; the process gets the arguments as a list.
    result.command = (QStringList{program} + arguments).join(QLatin1Char(' '));
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        result.error = QStringLiteral("%1 is not installed (not found on PATH)").arg(program);
        return result;
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    if (!process.waitForStarted(10000)) {
        result.error = QStringLiteral("could not start: %1").arg(process.errorString());
        return result;
    }
    // The limit counts from here; starting has its own 10 seconds.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Lets the killed process end before its remaining output is read.
        process.waitForFinished(5000);
        result.output = QString::fromLocal8Bit(process.readAll());
        result.error = QStringLiteral("still running after %1 ms, killed").arg(timeoutMs);
        return result;
    }
    result.output = QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() == QProcess::CrashExit) {
        result.error = QStringLiteral("crashed");
        return result;
    }
    // A non-zero exit code still counts as finished; `error` stays empty and describe() reports
    // the code.
    result.finished = true;
    result.exitCode = process.exitCode();
    return result;
}

} // namespace xtest
