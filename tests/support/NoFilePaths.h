#pragma once

#include <QString>

#include <vector>

// Paths that name something other than a regular file, with what messages call each: a folder,
// a named pipe (FIFO) made in `folder`, and /dev/null. For the cases where a settings or
// database file turns out to be one of them.
struct NoFilePath {
    QString path;
    const char* kind; // "a folder", "a named pipe (FIFO)", "a device"
};

std::vector<NoFilePath> noFilePaths(const QString& folder);
