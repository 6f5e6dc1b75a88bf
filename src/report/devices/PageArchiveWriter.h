#pragma once

#include "report/devices/OutputFile.h"
#include "report/devices/PageArchiveEncoder.h"
#include "report/document/PageSink.h"
#include "report/model/OutputIdentity.h"

namespace report {

// Writes a page archive file as the pages come, keeping none of them. The file appears only
// when finish() succeeds; until then, and on any failure, an earlier file of that name stays
// as it was.
class PageArchiveWriter : public PageSink {
public:
    // Throws FileWriteError when the file cannot be created. The archive opens with the identity's
    // mark. `pageCount`, when known, goes into the header at once, so a pipe or device can take
    // the archive; otherwise it is filled in at the end, which needs a file.
    PageArchiveWriter(const QString& fileName, const QString& title, const OutputIdentity& identity = {},
                      int pageCount = -1);

    void addPage(Page page) override { write(page); }
    void write(const Page& page);
    // Throws FileWriteError when any part of the file could not be written.
    void finish();
    int pageCount() const { return encoder_.pageCount(); }

private:
    [[noreturn]] void fail();

    OutputFile file_;
    PageArchiveEncoder encoder_;
};

} // namespace report
