/*
 * Starts a program on the display of a running XvfbServer and follows it until it ends. start()
 * must come first: it creates the process that the later calls ask about, and before it they
 * answer with false or -1. Output goes to one log file in a temporary folder that lives as long as
 * the object, so it can be read during the run and after it.
 */
#include "xsupport/XProgram.h"

#include "xsupport/XvfbServer.h"

#include <QFile>

namespace xtest {

namespace {

QString logName()
{
    return QStringLiteral("program.log");
}

} // namespace

XProgram::XProgram() = default;

XProgram::~XProgram()
{
    // Ended here, while `logDir_` still exists: members are destroyed only after this body.
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

bool XProgram::start(const XvfbServer& server, const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& extra)
{
    error_.clear();
    if (!server.isRunning()) {
        error_ = QStringLiteral("cannot start %1: the X server is not running").arg(program);
        return false;
    }
    if (!logDir_.isValid()) {
        error_ = QStringLiteral("no temporary folder for the program's output: %1").arg(logDir_.errorString());
        return false;
    }
    process_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = server.environment();
    // Inserted last so that `extra` wins over the server's variables, DISPLAY included.
    environment.insert(extra);
    process_->setProcessEnvironment(environment);
    // Both channels append to the same file, so neither overwrites the other; a second start()
    // adds to the same log.
    process_->setStandardOutputFile(logDir_.filePath(logName()), QIODevice::Append);
    process_->setStandardErrorFile(logDir_.filePath(logName()), QIODevice::Append);
    process_->start(program, arguments);
    if (!process_->waitForStarted(10000)) {
        error_ = QStringLiteral("cannot start %1: %2").arg(program, process_->errorString());
        return false;
    }
    return true;
}

bool XProgram::waitForExit(int timeoutMs)
{
    if (!process_) {
        error_ = QStringLiteral("waitForExit: no program was started");
        return false;
    }
    // The state is checked first because waitForFinished() returns false for a process that has
    // already ended.
    if (process_->state() != QProcess::NotRunning && !process_->waitForFinished(timeoutMs)) {
        error_ = QStringLiteral("%1 still running after %2 ms").arg(process_->program()).arg(timeoutMs);
        return false;
    }
    return true;
}

bool XProgram::isRunning() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

int XProgram::exitCode() const
{
    return process_ ? process_->exitCode() : -1;
}

bool XProgram::crashed() const
{
    return process_ && process_->exitStatus() == QProcess::CrashExit;
}

QString XProgram::output() const
{
    QFile log(logDir_.filePath(logName()));
    // Without a log, for instance before start(), the output is simply empty.
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(log.readAll());
}

} // namespace xtest
