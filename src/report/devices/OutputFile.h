#pragma once

#include "report/devices/FileWriteError.h"

#include <QFile>
#include <QSaveFile>

#include <memory>

namespace report {

// The file a device writes. A regular file (or a new one) is written through QSaveFile, so it
// appears only when complete and an earlier file of that name survives a failure. An existing
// device or pipe (/dev/null, /dev/full, a FIFO) is written in place, with every write checked:
// renaming a finished file over it would replace the device.
class OutputFile {
public:
    explicit OutputFile(const QString& fileName);

    bool open();
    QFileDevice& device();
    bool isSequential() const;
    // Makes the written file the file of that name; false when any write failed.
    bool commit();
    // Throws the written bytes away (a device written in place keeps what it took).
    void cancel();
    // Why the last write or commit failed, in the system's words.
    QString errorString();
    // The same as a cause the user can act on: read from the file system as it is now (a missing
    // folder, a folder's name) and from the system's reason (no permission, a full disk).
    FileWriteCause failureCause(const QString& systemReason) const;
    const QString& fileName() const { return fileName_; }

private:
    QString fileName_;
    std::unique_ptr<QSaveFile> saveFile_;
    std::unique_ptr<QFile> inPlace_;
};

} // namespace report
