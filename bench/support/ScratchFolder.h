#pragma once

#include <QString>

namespace bench {

// A private folder under the system's temporary folder, removed however the program ends: at
// the end of its scope, at exit() (a benchmark library's --help exits from inside it), and on
// SIGINT, SIGTERM, SIGHUP or SIGABRT, after which the signal ends the program as it would
// have. One at a time; throws std::runtime_error when the folder cannot be made.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const QString& path() const { return path_; }
    QString filePath(const QString& name) const;

private:
    QString path_;
};

} // namespace bench
