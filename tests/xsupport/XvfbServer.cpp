/*
 * Runs a private Xvfb process and drives it with command-line tools. start() launches the server
 * with a pipe on which it reports the display number it chose; that number then feeds display()
 * and environment(), which direct xdotool and import to this server. The window, key, click and
 * screenshot calls first check isRunning(), then block in runTool() until the tool ends or its
 * time is up. Failures go through fail(), which stores the text for error(). stop() returns the
 * object to a state from which start() can run again.
 */
#include "xsupport/XvfbServer.h"

#include "xsupport/ToolRun.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace xtest {

namespace {

// Both ends of a pipe, closed on every exit path.
class Pipe {
public:
    Pipe()
    {
        int fds[2];
        // If pipe2() fails both ends stay -1 and isOpen() is false. O_CLOEXEC keeps the
        // descriptors out of other programs this process starts.
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            read_ = fds[0];
            write_ = fds[1];
        }
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool isOpen() const { return read_ >= 0 && write_ >= 0; }
    int readEnd() const { return read_; }
    int writeEnd() const { return write_; }
    void closeRead() { closeFd(read_); }
    void closeWrite() { closeFd(write_); }

private:
    static void closeFd(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        // Marks the end as closed, so the destructor does not close it again after closeWrite();
        // by then the number could belong to another file.
        fd = -1;
    }
    int read_ = -1;
    int write_ = -1;
};

// Reads what Xvfb writes to its -displayfd until the newline that ends the display number.
// Returns the number, or -1 on end of file (Xvfb gave up) or time-out.
int readDisplayNumber(int fd, int timeoutMs, QString* why)
{
    QByteArray text;
    // One deadline for the whole loop, so signals and partial reads do not extend the wait.
    const QDeadlineTimer deadline(timeoutMs);
    // The number may arrive in pieces: after "1" the loop goes on, and "2\n" makes it display 12,
    // not 1.
    while (!text.contains('\n')) {
        pollfd waiting{fd, POLLIN, 0};
        const int remaining = static_cast<int>(deadline.remainingTime());
        // remainingTime() is -1 for a deadline that never expires, and poll() would take that as
        // wait for ever; 0 makes it look once instead.
        const int ready = ::poll(&waiting, 1, remaining < 0 ? 0 : remaining);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            *why = QStringLiteral("Xvfb named no display within %1 ms").arg(timeoutMs);
            return -1;
        }
        char buffer[32];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 is end of file, which arrives only once no process holds the write end any
        // more.
        if (count <= 0) {
            *why = QStringLiteral("Xvfb closed its display pipe without naming a display");
            return -1;
        }
        text.append(buffer, count);
    }
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok) {
        *why = QStringLiteral("Xvfb wrote \"%1\" where a display number was expected")
                   .arg(QString::fromLatin1(text.trimmed()));
        return -1;
    }
    return number;
}

} // namespace

XvfbServer::XvfbServer() = default;

XvfbServer::~XvfbServer()
{
    stop();
}

// Returns false so that a bool method can store its reason and leave in one statement.
bool XvfbServer::fail(const QString& message)
{
    error_ = message;
    return false;
}

QString XvfbServer::serverLog() const
{
    QFile log(logDir_.filePath(QStringLiteral("xvfb.log")));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    // Only the last 2000 characters, to keep error messages short.
    return QString::fromLocal8Bit(log.readAll()).trimmed().right(2000);
}

bool XvfbServer::start(QSize screenSize, int timeoutMs)
{
    // A second start() replaces the running server; its old display number and error go as well.
    stop();
    error_.clear();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        return fail(QStringLiteral("Xvfb is not installed (not found on PATH); install the xvfb package"));
    if (!logDir_.isValid())
        return fail(QStringLiteral("no temporary folder for Xvfb's log: %1").arg(logDir_.errorString()));

    Pipe displayPipe;
    if (!displayPipe.isOpen())
        return fail(
            QStringLiteral("cannot make a pipe for Xvfb: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));

    process_ = std::make_unique<QProcess>();
    // Xvfb's warnings go to a file: a pipe nobody reads during the test could fill and stall it.
    process_->setStandardOutputFile(logDir_.filePath(QStringLiteral("xvfb.log")), QIODevice::Append);
    process_->setStandardErrorFile(logDir_.filePath(QStringLiteral("xvfb.log")), QIODevice::Append);
    // Only the child keeps the write end across exec, so no other process holds the pipe open.
    const int writeEnd = displayPipe.writeEnd();
    // Runs in the child between fork and exec, where only async-signal-safe calls such as fcntl()
    // are allowed. It clears close-on-exec on the child's copy of the descriptor; the parent's
    // copy keeps the flag.
    process_->setChildProcessModifier([writeEnd] { ::fcntl(writeEnd, F_SETFD, 0); });
    const QString screen = QStringLiteral("%1x%2x24").arg(screenSize.width()).arg(screenSize.height());
    process_->start(program,
                    {QStringLiteral("-displayfd"), QString::number(writeEnd), QStringLiteral("-screen"),
                     QStringLiteral("0"), screen,
                     // a black root rather than the grey weave, so uncovered screen is blank
                     QStringLiteral("-br"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // `timeoutMs` applies here and again to the wait for the display number, so start() can take
    // up to twice as long.
    if (!process_->waitForStarted(timeoutMs)) {
        // Copied before reset() destroys the process that holds the text.
        const QString why = process_->errorString();
        process_.reset();
        return fail(QStringLiteral("Xvfb could not start: %1").arg(why));
    }
    // The parent's copy has to go before reading: while it is open, an Xvfb that dies gives no end
    // of file and the reader waits out the full time.
    displayPipe.closeWrite();

    QString why;
    const int number = readDisplayNumber(displayPipe.readEnd(), timeoutMs, &why);
    if (number < 0) {
        // Stopping first lets Xvfb finish writing, so the log quoted in the next line is as
        // complete as it gets. stop() leaves the log folder alone.
        stop();
        return fail(QStringLiteral("Xvfb could not start: %1; its output: %2").arg(why, serverLog()));
    }
    displayNumber_ = number;
    screenSize_ = screenSize;
    return true;
}

void XvfbServer::stop()
{
    if (process_) {
        if (process_->state() != QProcess::NotRunning) {
            // SIGTERM gives Xvfb the chance to remove its lock and socket files. With both waits
            // used up, stop() takes about 10 seconds.
            process_->terminate();
            if (!process_->waitForFinished(5000)) {
                process_->kill();
                process_->waitForFinished(5000);
            }
        }
        process_.reset();
    }
    displayNumber_ = -1;
}

bool XvfbServer::isRunning() const
{
    // The display number is part of the test because the process already runs for a while before
    // it has named its display.
    return process_ && process_->state() == QProcess::Running && displayNumber_ >= 0;
}

QString XvfbServer::display() const
{
    return QStringLiteral(":%1").arg(displayNumber_);
}

QProcessEnvironment XvfbServer::environment() const
{
    // Starts from the inherited variables, so PATH and the like carry over, while a DISPLAY of the
    // user's own session is replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

QString XvfbServer::waitForWindow(const QString& titlePattern, int timeoutMs)
{
    if (!isRunning()) {
        fail(QStringLiteral("waitForWindow: the X server is not running"));
        return QString();
    }
    // With --sync xdotool itself waits for a matching window, with no limit of its own; runTool()
    // ends it after `timeoutMs`.
    const ToolResult result = runTool(QStringLiteral("xdotool"),
                                      {QStringLiteral("search"), QStringLiteral("--sync"),
                                       QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern},
                                      environment(), timeoutMs);
    const QStringList ids = result.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!result.ok() || ids.isEmpty()) {
        fail(QStringLiteral("no visible window named like \"%1\" on %2: %3")
                 .arg(titlePattern, display(), result.describe()));
        return QString();
    }
    // xdotool prints one id per line; when several windows match, the first is taken.
    return ids.first().trimmed();
}

bool XvfbServer::sendKeys(const QString& windowId, const QStringList& keys, int delayMs)
{
    if (!isRunning())
        return fail(QStringLiteral("sendKeys: the X server is not running"));
    // Keys typed through XTEST into the focused window arrive like a keyboard's; events sent
    // to a window directly are ignored by some toolkits.
    const ToolResult focus =
        runTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId},
                environment(), 10000);
    if (!focus.ok())
        return fail(QStringLiteral("could not focus window %1: %2").arg(windowId, focus.describe()));
    // One xdotool run per entry, stopping at the first failure; keys before it have been typed
    // already.
    for (const QString& key : keys) {
        // A chord typed in one go ("alt+v") can reach Qt before it has taken in the modifier's
        // press (the first Alt chord of a session was lost that way), so the modifiers go down
        // first and the key follows a moment later.
        const int plus = static_cast<int>(key.lastIndexOf(QLatin1Char('+')));
        // Splits at the last plus: "ctrl+shift+a" gives the modifiers "ctrl+shift" and the key
        // "a". A plus at either end makes no chord, so "+" goes to xdotool whole.
        const bool chord = plus > 0 && plus + 1 < key.size();
        QList<QStringList> steps;
        if (chord) {
            const QString modifiers = key.left(plus);
            // The pause is at least 200 ms, even with a shorter `delayMs`. The modifiers are
            // released in the same run, so they are not held down for the next key.
            steps = {{QStringLiteral("keydown"), modifiers},
                     {QStringLiteral("sleep"), QString::number(qMax(delayMs, 200) / 1000.0)},
                     {QStringLiteral("key"), key.mid(plus + 1)},
                     {QStringLiteral("keyup"), modifiers}};
        } else {
            steps = {{QStringLiteral("key"), key}};
        }
        steps.append({QStringLiteral("sleep"), QString::number(delayMs / 1000.0)});
        QStringList arguments;
        // xdotool takes several commands in one call. "ctrl+End" with a delay of 100 becomes:
        // keydown ctrl sleep 0.2 key End keyup ctrl sleep 0.1.
        for (const QStringList& step : steps)
            arguments += step;
        // The sleeps add up to 2 * `delayMs` from 200 ms upwards, and to at most 400 ms below
        // that, so about 10 seconds remain for xdotool's own work.
        const ToolResult typed = runTool(QStringLiteral("xdotool"), arguments, environment(), 10000 + 2 * delayMs);
        if (!typed.ok())
            return fail(QStringLiteral("could not type %1: %2").arg(key, typed.describe()));
    }
    return true;
}

bool XvfbServer::click(QPoint screenPoint)
{
    if (!isRunning())
        return fail(QStringLiteral("click: the X server is not running"));
    // One xdotool run moves the pointer, pauses 0.2 s so the program can notice it, presses button
    // 1 (the left) and pauses again before the caller goes on.
    const ToolResult result =
        runTool(QStringLiteral("xdotool"),
                // Not --sync: it waits for the pointer to move, for ever
                // when it stands there already.
                {QStringLiteral("mousemove"), QString::number(screenPoint.x()), QString::number(screenPoint.y()),
                 QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1"),
                 QStringLiteral("sleep"), QStringLiteral("0.1")},
                environment(), 10000);
    if (!result.ok())
        return fail(QStringLiteral("could not click at %1,%2: %3")
                        .arg(screenPoint.x())
                        .arg(screenPoint.y())
                        .arg(result.describe()));
    return true;
}

bool XvfbServer::screenshot(const QString& pngPath)
{
    if (!isRunning())
        return fail(QStringLiteral("screenshot: the X server is not running"));
    const ToolResult result =
        runTool(QStringLiteral("import"),
                {QStringLiteral("-display"), display(), QStringLiteral("-window"), QStringLiteral("root"), pngPath},
                environment(), 30000);
    // Success needs both a clean exit and a file at `pngPath`, so an import that reports no error
    // but writes nothing still fails here.
    if (!result.ok() || !QFile::exists(pngPath))
        return fail(QStringLiteral("could not take a screenshot into %1: %2").arg(pngPath, result.describe()));
    return true;
}

} // namespace xtest
