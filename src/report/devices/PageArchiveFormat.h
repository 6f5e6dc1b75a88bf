#pragma once

#include <QByteArray>
#include <QDataStream>

namespace report::archive {

// The encoding PageArchive.h describes, shared by the archive's writer and reader.

// The mark every archive started with before a program could choose its own
// (OutputIdentity::archiveMark); still read, so those archives open.
inline const QByteArray kEarlierMark("R01PAGES");

enum Tag : quint8 { TextTag = 1, RectTag = 2, LineTag = 3, ImageTag = 4 };

enum FontFlag : quint8 { Bold = 1, Italic = 2, Underline = 4 };

inline void prepare(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_6_4);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

} // namespace report::archive
