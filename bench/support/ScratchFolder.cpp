#include "ScratchFolder.h"

#include <QDir>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGABRT};

// What the signal handler needs, made before any signal can come: a handler may only call
// functions that are safe there, so it starts `rm -rf` on the folder and waits for it.
char* removalArguments[4] = {nullptr, nullptr, nullptr, nullptr};
struct sigaction previousActions[std::size(kSignals)];

void removeFolder()
{
    if (removalArguments[2] != nullptr)
        QDir(QString::fromLocal8Bit(removalArguments[2])).removeRecursively();
}

void removeOnSignal(int signal)
{
    const pid_t child = _Fork();
    if (child == 0) {
        execv(removalArguments[0], removalArguments);
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // End as the signal would have ended the program.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

} // namespace

ScratchFolder::ScratchFolder()
{
    if (removalArguments[2] != nullptr)
        throw std::logic_error("one scratch folder at a time");
    QByteArray pattern = QDir::temp().filePath(QStringLiteral("r01-bench-XXXXXX")).toLocal8Bit();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder in " + QDir::tempPath().toStdString() + ": "
                                 + std::strerror(errno));
    path_ = QString::fromLocal8Bit(pattern);
    removalArguments[0] = strdup("/bin/rm");
    removalArguments[1] = strdup("-rf");
    removalArguments[2] = strdup(pattern.constData());

    static const bool registered = [] { return std::atexit(&removeFolder) == 0; }();
    (void)registered;
    struct sigaction action {};
    action.sa_handler = &removeOnSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &previousActions[i]);
}

ScratchFolder::~ScratchFolder()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &previousActions[i], nullptr);
    removeFolder();
    for (char*& argument : removalArguments) {
        std::free(argument);
        argument = nullptr;
    }
}

QString ScratchFolder::filePath(const QString& name) const
{
    return QDir(path_).filePath(name);
}

} // namespace bench
