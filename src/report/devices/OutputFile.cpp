#include "report/devices/OutputFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <initializer_list>

namespace report {

OutputFile::OutputFile(const QString& fileName) : fileName_(fileName)
{
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile() && !info.isDir())
        inPlace_ = std::make_unique<QFile>(fileName);
    else
        saveFile_ = std::make_unique<QSaveFile>(fileName);
}

bool OutputFile::open()
{
    return device().open(QIODevice::WriteOnly);
}

QFileDevice& OutputFile::device()
{
    if (inPlace_)
        return *inPlace_;
    return *saveFile_;
}

bool OutputFile::isSequential() const
{
    return inPlace_ ? inPlace_->isSequential() : false;
}

bool OutputFile::commit()
{
    if (saveFile_) {
        // The last buffered bytes are checked here: commit() looks only at earlier writes.
        if (!saveFile_->flush() || saveFile_->error() != QFileDevice::NoError)
            return false;
        return saveFile_->commit();
    }
    const bool written = inPlace_->error() == QFileDevice::NoError && inPlace_->flush();
    inPlace_->close();
    return written && inPlace_->error() == QFileDevice::NoError;
}

void OutputFile::cancel()
{
    if (saveFile_)
        saveFile_->cancelWriting();
}

QString OutputFile::errorString()
{
    QFileDevice& file = device();
    // A write the system took only in part (the disk filled up during it) fails without a
    // reason: Qt sets one only when nothing at all was written. Writing the rest once more
    // fails at once, with the system's reason ("No space left on device", "File too large").
    if (file.error() != QFileDevice::NoError && file.isOpen())
        file.flush();
    return file.errorString();
}

FileWriteCause OutputFile::failureCause(const QString& systemReason) const
{
    const QFileInfo file(fileName_);
    if (file.isDir())
        return FileWriteCause::IsFolder;
    if (!QFileInfo(file.absolutePath()).isDir())
        return FileWriteCause::FolderMissing;
    // Qt words an error number with qt_error_string(), and QSaveFile says so in its own words
    // when an existing file may not be written.
    const auto isError = [&systemReason](std::initializer_list<int> numbers) {
        return std::any_of(numbers.begin(), numbers.end(),
                           [&systemReason](int number) { return systemReason == qt_error_string(number); });
    };
    if (isError({ENOSPC}))
        return FileWriteCause::DiskFull;
#ifdef EDQUOT // not on Windows
    if (isError({EDQUOT}))
        return FileWriteCause::DiskFull;
#endif
    if (isError({EFBIG}))
        return FileWriteCause::TooLarge;
    if (isError({EACCES, EPERM, EROFS}) || (file.exists() && !file.isWritable()))
        return FileWriteCause::NoPermission;
    return FileWriteCause::Other;
}

} // namespace report
