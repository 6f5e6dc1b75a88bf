/*
 * Builds the one sentence shown for a failed file write: the kind of output picks the message, the
 * cause picks the reason, and both are filled in together.
 */
#include "report/widgets/PrintFailureText.h"

#include <QDir>
#include <QFileInfo>

namespace report {

namespace {

QString because(const FileWriteError& error, const PrintDialogTexts& texts)
{
    switch (error.cause()) {
    case FileWriteCause::FolderMissing:
        return texts.becauseFolderMissing.arg(QDir::toNativeSeparators(QFileInfo(error.fileName()).absolutePath()));
    case FileWriteCause::IsFolder:
        return texts.becauseIsFolder;
    case FileWriteCause::NoPermission:
        return texts.becauseNoPermission;
    case FileWriteCause::DiskFull:
        return texts.becauseDiskFull;
    case FileWriteCause::TooLarge:
        return texts.becauseTooLarge;
    case FileWriteCause::NotAFile:
        return texts.becauseNotAFile;
    case FileWriteCause::NoPages:
        return texts.becauseNoPages;
    case FileWriteCause::Other:
        break;
    }
    // Reached for Other and for a value outside the enum, so a failure still gets a reason, taken
    // from the system.
    return texts.becauseSystem.arg(error.systemReason());
}

} // namespace

QString fileWriteFailureText(const FileWriteError& error, const PrintDialogTexts& texts)
{
    const QString& message = error.kind() == OutputFileKind::Archive ? texts.cannotWriteArchive
        : error.kind() == OutputFileKind::Spreadsheet                ? texts.cannotWriteSpreadsheet
                                                                     : texts.cannotWritePdf;
    // The two-argument form of arg() fills both places in one pass, so a file name such as
    // "a%2.pdf" is not mistaken for a placeholder.
    return message.arg(QDir::toNativeSeparators(error.fileName()), because(error, texts));
}

} // namespace report
