/*
 * Streams pages through an encoder into an output file and turns a failure of either into a
 * FileWriteError. The constructor opens the file, write() may follow for any number of pages, and
 * finish() completes the header before it commits.
 */
#include "report/devices/PageArchiveWriter.h"

#include "report/devices/FileWriteError.h"

namespace report {

PageArchiveWriter::PageArchiveWriter(const QString& fileName, const QString& title, const OutputIdentity& identity,
                                     int pageCount)
    : file_(fileName)
    , encoder_(file_.device(), title, identity.archiveMark, pageCount)
{
    if (!file_.open())
        fail();
    // An unknown count is put right by going back to the header, which a sequential device cannot
    // do.
    if (pageCount < 0 && file_.isSequential()) {
        file_.cancel();
        throw FileWriteError(OutputFileKind::Archive, file_.fileName(), FileWriteCause::NotAFile, {},
                             QStringLiteral("Cannot write the report archive %1: it is not a file (a pipe or "
                                            "device), and the archive's page count is written last")
                                 .arg(file_.fileName()));
    }
}

void PageArchiveWriter::write(const Page& page)
{
    encoder_.write(page);
    if (encoder_.failed())
        fail();
}

void PageArchiveWriter::finish()
{
    if (!encoder_.finish() || !file_.commit())
        fail();
}

void PageArchiveWriter::fail()
{
    // Read before cancel(), so the message describes the failure and not the clean-up.
    const QString reason = file_.errorString();
    file_.cancel();
    throw FileWriteError(OutputFileKind::Archive, file_.fileName(), file_.failureCause(reason), reason,
                         QStringLiteral("Cannot write the report archive %1: %2").arg(file_.fileName(), reason));
}

} // namespace report
