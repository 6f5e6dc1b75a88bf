#pragma once

#include "report/document/Document.h"
#include "report/model/OutputIdentity.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace report {

// The page archive: a document's display lists in a file that can be viewed or printed again
// without the data. Layout, in QDataStream's Qt 6.4 encoding, big-endian, doubles at double
// precision:
//
//   the eight bytes of the writer's mark (OutputIdentity::archiveMark; the engine's own is
//   "RPTPAGES"), quint16 format version (1),
//   string title, double width and height of the first page (mm), quint32 page count,
//   per page: qint32 number, double width, height, quint32 primitive count, primitives;
//   per primitive a quint8 tag and its fields (1 text, 2 rectangle, 3 line, 4 image);
//   strings and PNG bytes as quint32 length and raw bytes (strings in UTF-8);
//   colours as quint8 "valid" and quint32 ARGB. A picture is a quint32 index; the first time
//   an index occurs its quint32 pixel format and PNG bytes follow, later uses refer back.
//
// PageArchiveWriter writes the same bytes a page at a time as the pages are generated: the
// header goes out with the first page and the page count is filled in once the last is in.
//
// Reading takes an archive that starts with the reader's mark, the engine's own, or the one
// every archive carried before the mark could be chosen ("R01PAGES"). It checks every count and
// length against what the file still holds, so a damaged or truncated file gives a ReportError
// that says where it went wrong, never a crash. Pictures are measured before they are decoded:
// at most 4096 pixels a side and 64 MB decoded per archive.
class PageArchive {
public:
    static constexpr quint16 kFormatVersion = 1;

    static void write(const Document& document, const QString& fileName, const OutputIdentity& identity = {});
    static Document read(const QString& fileName, const OutputIdentity& identity = {});

    static QByteArray toBytes(const Document& document, const OutputIdentity& identity = {});
    // `source` names the data in error messages.
    static Document fromBytes(const QByteArray& bytes, const QString& source, const OutputIdentity& identity = {});
};

} // namespace report
