#include "report/devices/OutputFile.h"

#include <QFileInfo>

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

QString OutputFile::errorString() const
{
    return inPlace_ ? inPlace_->errorString() : saveFile_->errorString();
}

}  // namespace report
