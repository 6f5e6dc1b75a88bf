#pragma once

#include "report/model/ReportError.h"

namespace report {

enum class OutputFileKind { Pdf, Archive, Spreadsheet };

// Why a file could not be written, in terms the user can act on.
enum class FileWriteCause {
    FolderMissing, // the file's folder does not exist
    IsFolder, // the name is a folder's
    NoPermission, // the file or its folder may not be written (or the disk is read-only)
    DiskFull, // no space left, or the user's quota used up
    TooLarge, // the file grew past what the disk or the process may hold
    NotAFile, // a pipe or device, where an archive needs a file
    NoPages, // nothing to write
    Other, // the system's reason says what
};

// A PDF, archive or spreadsheet that could not be written. message() is the engine's English text; a program
// that speaks another language builds its own from the kind, the file, the cause and, for
// FileWriteCause::Other, the system's reason.
class FileWriteError : public ReportError {
public:
    FileWriteError(OutputFileKind kind, const QString& fileName, FileWriteCause cause, const QString& systemReason,
                   const QString& message)
        : ReportError(message)
        , kind_(kind)
        , fileName_(fileName)
        , cause_(cause)
        , systemReason_(systemReason)
    {}

    OutputFileKind kind() const { return kind_; }
    const QString& fileName() const { return fileName_; }
    FileWriteCause cause() const { return cause_; }
    // The system's words, which may be English whatever the program's language.
    const QString& systemReason() const { return systemReason_; }

private:
    OutputFileKind kind_;
    QString fileName_;
    FileWriteCause cause_;
    QString systemReason_;
};

} // namespace report
