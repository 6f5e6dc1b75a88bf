/*
 * Builds the list of paths, making the pipe on the first call for a folder and reusing it
 * afterwards, because mkfifo fails on an existing name.
 */
#include "NoFilePaths.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

#include <sys/stat.h>

std::vector<NoFilePath> noFilePaths(const QString& folder)
{
    const QString fifo = QDir(folder).filePath(QStringLiteral("named.pipe"));
    if (!QFile::exists(fifo) && ::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        throw std::runtime_error("cannot make a FIFO in " + folder.toStdString());
    return {
        {folder, "a folder"},
        {fifo, "a named pipe (FIFO)"},
        {QStringLiteral("/dev/null"), "a device"},
    };
}
