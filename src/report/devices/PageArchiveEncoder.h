#pragma once

#include "report/document/Page.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>

#include <unordered_map>

class QIODevice;

namespace report {

// Writes the archive layout of PageArchive.h to a seekable device a page at a time. The header
// goes out with the first page (it holds that page's size); the page count, unknown until the
// last page, is written as 0 and put right by finish(), so a streamed archive is byte for byte
// the archive of the whole document.
class PageArchiveEncoder {
public:
    // `mark` opens the archive (OutputIdentity::archiveMark); `pageCount` when known goes into
    // the header at once and nothing is rewritten. Throws ReportError for a mark that is not
    // eight bytes.
    PageArchiveEncoder(QIODevice& device, QString title, QByteArray mark, int pageCount = -1);

    void write(const Page& page);
    // Writes the header when no page came and the final page count. Returns false when the
    // device refused a write.
    bool finish();
    bool failed() const { return stream_.status() != QDataStream::Ok; }
    int pageCount() const { return pageCount_; }

    void operator()(const TextPrimitive& text);
    void operator()(const RectPrimitive& shape);
    void operator()(const LinePrimitive& line);
    void operator()(const ImagePrimitive& image);

private:
    void header(const QSizeF& firstPage);
    void bytes(const QByteArray& data);
    void string(const QString& text) { bytes(text.toUtf8()); }
    void color(const QColor& color);
    void rect(const QRectF& rect);
    void point(const QPointF& point);

    QIODevice& device_;
    QDataStream stream_;
    QString title_;
    QByteArray mark_;
    qint64 countAt_ = -1;
    int pageCount_ = 0;
    int knownPageCount_ = -1;
    std::unordered_map<qint64, quint32> images_;
};

} // namespace report
