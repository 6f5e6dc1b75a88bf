/*
 * Describes what a path leads to when that is not a regular file, using QFileInfo on Windows and
 * stat() elsewhere.
 */
#include "dac/FileKind.h"

#include <QFile>
#include <QFileInfo>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace dac {

QString nonFileKind(const QString& path)
{
    if (path.isEmpty())
        return {};
#if defined(_WIN32)
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return {};
    return info.isDir() ? QStringLiteral("a folder") : QStringLiteral("a special file");
#else
    struct stat status {};
    // A failing stat() counts as nothing there, whether the path is missing or merely out of
    // reach, so an empty answer does not prove that a file exists.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a named pipe (FIFO)");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
#endif
}

} // namespace dac
