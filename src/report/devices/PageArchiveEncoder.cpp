/*
 * Writes a document's pages to a device in the archive's binary form, one page per call. The
 * header goes out with the first page because it holds that page's size. The page count in it is
 * either announced in advance or filled in by finish(), which has to be called once after the last
 * page. Pictures already written are remembered across pages, so one encoder serves one archive.
 */
#include "report/devices/PageArchiveEncoder.h"

#include "report/devices/PageArchive.h"
#include "report/devices/PageArchiveFormat.h"
#include "report/model/OutputIdentity.h"
#include "report/model/ReportError.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>

namespace report {

using namespace archive;

PageArchiveEncoder::PageArchiveEncoder(QIODevice& device, QString title, QByteArray mark, int pageCount)
    : device_(device)
    , stream_(&device)
    , title_(std::move(title))
    , mark_(std::move(mark))
    , knownPageCount_(pageCount)
{
    // The reader takes a fixed number of bytes as the mark, so a mark of another length would
    // shift everything after it.
    if (mark_.size() != OutputIdentity::kArchiveMarkSize) {
        throw ReportError(QStringLiteral("The report archive's mark must be %1 bytes; \"%2\" has %3")
                              .arg(OutputIdentity::kArchiveMarkSize)
                              .arg(QString::fromLatin1(mark_))
                              .arg(mark_.size()));
    }
    prepare(stream_);
}

void PageArchiveEncoder::header(const QSizeF& firstPage)
{
    stream_.writeRawData(mark_.constData(), static_cast<int>(mark_.size()));
    stream_ << PageArchive::kFormatVersion;
    string(title_);
    stream_ << firstPage.width() << firstPage.height();
    // Remembers where the count stands so that finish() can overwrite it. It also marks the header
    // as written: a position is 0 or more, and for a sequential device pos() is 0.
    countAt_ = device_.pos();
    stream_ << static_cast<quint32>(std::max(knownPageCount_, 0));
}

void PageArchiveEncoder::write(const Page& page)
{
    if (countAt_ < 0)
        header(page.size);
    stream_ << static_cast<qint32>(page.number) << page.size.width() << page.size.height();
    stream_ << static_cast<quint32>(page.primitives.size());
    for (const Primitive& primitive : page.primitives)
        std::visit(*this, primitive);
    ++pageCount_;
}

bool PageArchiveEncoder::finish()
{
    if (countAt_ < 0)
        header(QSizeF(0, 0));
    // An announced count is already in the header, so no seek is needed, which lets the archive go
    // to a pipe. A mismatch throws, because the count already written would be wrong.
    if (knownPageCount_ >= 0) {
        if (knownPageCount_ != pageCount_)
            throw ReportError(QStringLiteral("The report archive was announced with %1 pages but received %2")
                                  .arg(knownPageCount_)
                                  .arg(pageCount_));
        return !failed();
    }
    // The header holds 0 for an unknown count. It is overwritten in place, and the position then
    // returns to the end of the data.
    const qint64 end = device_.pos();
    if (!device_.seek(countAt_))
        return false;
    stream_ << static_cast<quint32>(pageCount_);
    return device_.seek(end) && !failed();
}

void PageArchiveEncoder::bytes(const QByteArray& data)
{
    stream_ << static_cast<quint32>(data.size());
    stream_.writeRawData(data.constData(), static_cast<int>(data.size()));
}

// Takes five bytes whether or not the colour is valid, so the reader can read both parts
// unconditionally.
void PageArchiveEncoder::color(const QColor& color)
{
    stream_ << static_cast<quint8>(color.isValid() ? 1 : 0) << static_cast<quint32>(color.isValid() ? color.rgba() : 0);
}

void PageArchiveEncoder::rect(const QRectF& rect)
{
    stream_ << rect.x() << rect.y() << rect.width() << rect.height();
}

void PageArchiveEncoder::point(const QPointF& point)
{
    stream_ << point.x() << point.y();
}

void PageArchiveEncoder::operator()(const TextPrimitive& text)
{
    stream_ << static_cast<quint8>(TextTag);
    rect(text.box);
    stream_ << text.baseline;
    string(text.text);
    string(text.font.family);
    stream_ << text.font.pointSize;
    stream_ << static_cast<quint8>((text.font.bold ? Bold : 0) | (text.font.italic ? Italic : 0)
                                   | (text.font.underline ? Underline : 0));
    color(text.color);
}

void PageArchiveEncoder::operator()(const RectPrimitive& shape)
{
    stream_ << static_cast<quint8>(RectTag);
    rect(shape.rect);
    color(shape.outline);
    color(shape.fill);
    stream_ << shape.outlineWidthPt;
}

void PageArchiveEncoder::operator()(const LinePrimitive& line)
{
    stream_ << static_cast<quint8>(LineTag);
    point(line.from);
    point(line.to);
    stream_ << line.widthPt;
    color(line.color);
}

void PageArchiveEncoder::operator()(const ImagePrimitive& image)
{
    stream_ << static_cast<quint8>(ImageTag);
    rect(image.rect);
    // A picture repeated on every page (a logo) is stored once and referred to after that.
    const qint64 key = image.image.cacheKey();
    // Copies of a QImage share their cache key until one is modified, so they match here. Equal
    // pictures loaded separately have different keys and are stored twice.
    if (auto it = images_.find(key); it != images_.end()) {
        stream_ << it->second;
        return;
    }
    // Taken before the insertion, so the first picture gets 0 and the next 1, matching the order
    // in which the reader stores them.
    const auto index = static_cast<quint32>(images_.size());
    images_.emplace(key, index);
    stream_ << index << static_cast<quint32>(image.image.format());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A null image skips the encoding and leaves png empty; the zero length written below tells
    // the reader to restore a null image.
    if (!image.image.isNull() && !image.image.save(&buffer, "PNG"))
        throw ReportError(QStringLiteral("Cannot encode a picture of the report as PNG"));
    bytes(png);
}

} // namespace report
