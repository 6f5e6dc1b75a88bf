/*
 * Saves documents as page archives and reads them back. Writing feeds the pages one by one to an
 * encoder, in memory or by way of a file writer. Reading loads all bytes, sets the stream up with
 * the same prepare() the encoder uses, and lets one Reader walk them strictly front to back. The
 * Reader remembers the pictures met so far, since later primitives refer to them by index, and it
 * stops with a ReportError at the first value that does not fit.
 */
#include "report/devices/PageArchive.h"

#include "report/devices/PageArchiveEncoder.h"
#include "report/devices/PageArchiveFormat.h"
#include "report/devices/PageArchiveWriter.h"
#include "report/model/ReportError.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace report {

namespace {

using namespace archive;

// Pictures are decoded whole, so their size is checked before decoding: a few kilobytes of
// PNG can claim gigabytes of pixels. Report pictures (logos, signatures) are far smaller.
constexpr int kMaxPictureSide = 4096;
// A total for the whole archive, not for one picture: a single 4096 x 4096 picture at 32 bits
// takes exactly 64 MB and is accepted, but leaves no room for another.
constexpr qint64 kMaxDecodedBytes = qint64(64) * 1024 * 1024;

// Parses one archive from a stream positioned at its start. Use a fresh Reader for each archive,
// because the picture list and the decoded total carry on from call to call. The `what` arguments
// name the value being read and end up in error messages, followed by where_.
class Reader {
public:
    Reader(QDataStream& stream, QString source) : in_(stream), source_(std::move(source)) {}

    // Reads the mark and checks it is one of `accepted`.
    void mark(const QList<QByteArray>& accepted)
    {
        // A short read and an unknown mark give the same error, so an empty file is reported as
        // not being an archive.
        QByteArray mark(OutputIdentity::kArchiveMarkSize, Qt::Uninitialized);
        if (in_.readRawData(mark.data(), static_cast<int>(mark.size())) == mark.size() && accepted.contains(mark))
            return;
        QStringList names;
        for (const QByteArray& known : accepted)
            names.append(QStringLiteral("\"%1\"").arg(QString::fromLatin1(known)));
        fail(QStringLiteral("not a report archive: expected the mark %1 at its start")
                 .arg(names.join(QStringLiteral(" or "))));
    }

    // The position is where reading stopped, which is just after the offending value, not at its
    // start.
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(
            QStringLiteral("Report archive %1: %2 (at byte %3)").arg(source_, what).arg(in_.device()->pos()));
    }

    // QDataStream keeps its first error status, so a check after a read also catches a failure
    // from any earlier one.
    void check(const char* what)
    {
        if (in_.status() != QDataStream::Ok)
            fail(QStringLiteral("the file ends inside %1%2; it is truncated").arg(QString::fromLatin1(what), where_));
    }

    qint64 remaining() const { return in_.device()->bytesAvailable(); }

    template <typename T>
    T number(const char* what)
    {
        T value{};
        in_ >> value;
        check(what);
        return value;
    }

    // Infinity and NaN are stopped here because later tests would miss them: NaN <= 0 is false, so
    // a NaN page width would pass as positive.
    double finite(const char* what)
    {
        const double value = number<double>(what);
        if (!std::isfinite(value))
            fail(QStringLiteral("%1%2 is not a finite number").arg(QString::fromLatin1(what), where_));
        return value;
    }

    QByteArray bytes(const char* what)
    {
        const auto length = number<quint32>(what);
        // The claimed length is compared with what is left before the buffer is allocated;
        // otherwise four damaged bytes could ask for nearly 4 GB.
        if (length > remaining()) {
            fail(QStringLiteral("%1%2 claims %3 bytes but only %4 remain; the file is truncated or damaged")
                     .arg(QString::fromLatin1(what), where_)
                     .arg(length)
                     .arg(remaining()));
        }
        QByteArray data(static_cast<qsizetype>(length), Qt::Uninitialized);
        if (in_.readRawData(data.data(), static_cast<int>(length)) != static_cast<int>(length))
            fail(QStringLiteral("the file ends inside %1%2; it is truncated").arg(QString::fromLatin1(what), where_));
        return data;
    }

    QString string(const char* what) { return QString::fromUtf8(bytes(what)); }

    // Flag and value are both read even for an invalid colour, since the encoder writes a zero
    // value in that case too. Skipping it would shift all later reads by four bytes.
    QColor color(const char* what)
    {
        const auto valid = number<quint8>(what);
        const auto rgba = number<quint32>(what);
        if (valid > 1)
            fail(QStringLiteral("%1%2 has a colour flag of %3, expected 0 or 1")
                     .arg(QString::fromLatin1(what), where_)
                     .arg(valid));
        return valid != 0 ? QColor::fromRgba(rgba) : QColor();
    }

    // The four reads are separate statements because C++ does not fix the order in which function
    // arguments are evaluated; inside the QRectF call, x and y could be swapped.
    QRectF rect(const char* what)
    {
        const double x = finite(what);
        const double y = finite(what);
        const double w = finite(what);
        const double h = finite(what);
        return QRectF(x, y, w, h);
    }

    QPointF point(const char* what)
    {
        const double x = finite(what);
        const double y = finite(what);
        return QPointF(x, y);
    }

    // Each case reads its fields in the order in which the matching PageArchiveEncoder::operator()
    // writes them. A change to one side needs the same change on the other, or old and new
    // archives no longer agree.
    Primitive primitive()
    {
        const auto tag = number<quint8>("a primitive tag");
        switch (tag) {
        case TextTag: {
            TextPrimitive text;
            text.box = rect("a text box");
            text.baseline = finite("a text baseline");
            text.text = string("a text");
            text.font.family = string("a font family");
            text.font.pointSize = finite("a font size");
            const auto flags = number<quint8>("font flags");
            text.font.bold = (flags & Bold) != 0;
            text.font.italic = (flags & Italic) != 0;
            text.font.underline = (flags & Underline) != 0;
            text.color = color("a text colour");
            return text;
        }
        case RectTag: {
            RectPrimitive shape;
            shape.rect = rect("a rectangle");
            shape.outline = color("a rectangle outline");
            shape.fill = color("a rectangle fill");
            shape.outlineWidthPt = finite("an outline width");
            return shape;
        }
        case LineTag: {
            LinePrimitive line;
            line.from = point("a line");
            line.to = point("a line");
            line.widthPt = finite("a line width");
            line.color = color("a line colour");
            return line;
        }
        case ImageTag: {
            ImagePrimitive image;
            image.rect = rect("a picture box");
            const auto index = number<quint32>("a picture index");
            // An index below the number of stored pictures refers back, and one equal to it
            // introduces a new picture. With two pictures stored, 0 and 1 reuse them, 2 is
            // followed by a format and PNG bytes, and 3 is an error.
            if (index < images_.size()) {
                image.image = images_[index];
                return image;
            }
            if (index != images_.size()) {
                // mid(4) drops the leading " of ", so " of page 2, primitive 5" can open the
                // sentence as "page 2, primitive 5".
                fail(QStringLiteral("%1 refers to picture %2, but only %3 pictures came before")
                         .arg(where_.mid(4))
                         .arg(index)
                         .arg(images_.size()));
            }
            const auto format = number<quint32>("a picture format");
            // The range is checked before the cast because the number is used as a QImage::Format
            // from here on.
            if (format >= QImage::NImageFormats)
                fail(QStringLiteral("picture %1%2 has an unknown pixel format %3").arg(index).arg(where_).arg(format));
            const QImage decoded = picture(index, static_cast<QImage::Format>(format), bytes("a picture"));
            // A null picture is stored as well: it took an index when written, and leaving it out
            // would shift the indexes after it.
            images_.push_back(decoded);
            image.image = decoded;
            return image;
        }
        default:
            fail(QStringLiteral("unknown primitive tag %1%2; expected 1 to 4").arg(tag).arg(where_));
        }
    }

    QImage picture(quint32 index, QImage::Format format, const QByteArray& png)
    {
        // The encoder writes a null image as zero bytes of PNG, so empty data is a valid null
        // picture, not damage.
        if (png.isEmpty())
            return {};
        QBuffer buffer;
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "PNG");
        // The size comes from the PNG header, so both limits below are applied before any pixels
        // are decoded.
        const QSize size = reader.size();
        if (!size.isValid())
            fail(QStringLiteral("picture %1%2 is not a readable PNG").arg(index).arg(where_));
        if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
            fail(QStringLiteral("picture %1%2 measures %3 x %4 pixels; at most %5 x %5 are read")
                     .arg(index)
                     .arg(where_)
                     .arg(size.width())
                     .arg(size.height())
                     .arg(kMaxPictureSide));
        }
        // The larger of the decoded and the stored pixel format, as both exist while converting.
        const int bitsPerPixel =
            std::max(32, format != QImage::Format_Invalid ? QImage::toPixelFormat(format).bitsPerPixel() : 0);
        // Widened to qint64 before multiplying, so the product cannot overflow an int. A 1000 x
        // 500 picture at 32 bits adds 2,000,000 bytes.
        decodedBytes_ += qint64(size.width()) * size.height() * bitsPerPixel / 8;
        if (decodedBytes_ > kMaxDecodedBytes) {
            // The total is rounded up to whole megabytes, so one byte over the limit reads as 65
            // MB against 64 and not as 64 against 64.
            fail(QStringLiteral("picture %1%2 brings the archive's pictures to %3 MB decoded; at most %4 MB are read")
                     .arg(index)
                     .arg(where_)
                     .arg((decodedBytes_ + 1024 * 1024 - 1) / (1024 * 1024))
                     .arg(kMaxDecodedBytes / (1024 * 1024)));
        }
        QImage decoded;
        if (!reader.read(&decoded))
            fail(QStringLiteral("picture %1%2 is not a readable PNG: %3").arg(index).arg(where_, reader.errorString()));
        // The PNG decoder chooses its own pixel format, so the picture is converted back to the
        // one it had when written.
        if (format != QImage::Format_Invalid)
            decoded.convertTo(format);
        return decoded;
    }

    Document document(const QList<QByteArray>& acceptedMarks)
    {
        mark(acceptedMarks);
        const auto version = number<quint16>("the format version");
        if (version == 0 || version > PageArchive::kFormatVersion) {
            fail(QStringLiteral("format version %1 is not supported; this program reads version %2")
                     .arg(version)
                     .arg(PageArchive::kFormatVersion));
        }
        Document document(string("the title"));
        // The header's page size is read to move past it and to reject non-finite numbers; the
        // pages carry their own sizes, which are the ones used.
        finite("the page size");
        finite("the page size");
        const auto pageCount = number<quint32>("the page count");
        // A page takes at least 24 bytes (number, width, height and primitive count), so a count
        // above the remaining bytes cannot be true. This rough bound ends a damaged file before
        // the loop starts.
        if (pageCount > remaining())
            fail(QStringLiteral("claims %1 pages in %2 remaining bytes; the file is truncated or damaged")
                     .arg(pageCount)
                     .arg(remaining()));
        for (quint32 p = 0; p < pageCount; ++p) {
            where_ = QStringLiteral(" of page %1").arg(p + 1);
            Page page;
            page.number = number<qint32>("a page number");
            const double width = finite("a page size");
            const double height = finite("a page size");
            if (width <= 0 || height <= 0)
                fail(QStringLiteral("page %1 measures %2 x %3 mm; expected a positive size")
                         .arg(p + 1)
                         .arg(width)
                         .arg(height));
            page.size = QSizeF(width, height);
            const auto count = number<quint32>("a primitive count");
            // A primitive takes at least its one-byte tag, so this bound holds for intact files
            // and also limits what reserve() below may allocate.
            if (count > remaining())
                fail(QStringLiteral(
                         "page %1 claims %2 primitives in %3 remaining bytes; the file is truncated or damaged")
                         .arg(p + 1)
                         .arg(count)
                         .arg(remaining()));
            page.primitives.reserve(count);
            for (quint32 i = 0; i < count; ++i) {
                where_ = QStringLiteral(" of page %1, primitive %2").arg(p + 1).arg(i + 1);
                page.primitives.push_back(primitive());
            }
            document.addPage(std::move(page));
        }
        // From here on errors concern the file as a whole and must not name the last primitive.
        where_.clear();
        if (!in_.atEnd())
            fail(QStringLiteral("%1 bytes follow the last page; the file is damaged").arg(remaining()));
        document.setComplete(true);
        return document;
    }

private:
    QDataStream& in_;
    QString source_;
    // Either empty or a phrase starting with " of ", made to be appended directly to the name of a
    // value.
    QString where_;
    // Pictures in order of first appearance; the position in the vector is the archive's picture
    // index.
    std::vector<QImage> images_;
    qint64 decodedBytes_ = 0;
};

// The reader's own mark, the engine's, and the one every archive carried before marks could be
// chosen, each once.
QList<QByteArray> acceptedMarks(const OutputIdentity& identity)
{
    // The order shows in the error text for an unknown mark, the caller's own coming first. With a
    // default identity the first two are equal and are listed once.
    QList<QByteArray> marks;
    for (const QByteArray& mark : {identity.archiveMark, OutputIdentity().archiveMark, kEarlierMark}) {
        if (!marks.contains(mark))
            marks.append(mark);
    }
    return marks;
}

} // namespace

// finish() must run before the bytes are returned: for a document without pages it is the call
// that writes the header.
QByteArray PageArchive::toBytes(const Document& document, const OutputIdentity& identity)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    PageArchiveEncoder encoder(buffer, document.title(), identity.archiveMark);
    for (const Page& page : document.pages())
        encoder.write(page);
    encoder.finish();
    return data;
}

// `bytes` must outlive the parse, as the stream reads from the buffer set up here; the returned
// document is built page by page by the Reader.
Document PageArchive::fromBytes(const QByteArray& bytes, const QString& source, const OutputIdentity& identity)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    prepare(stream);
    Reader reader(stream, source);
    return reader.document(acceptedMarks(identity));
}

// The page count is known here and is handed over before the first page, unlike a report that is
// archived while it is still being generated.
void PageArchive::write(const Document& document, const QString& fileName, const OutputIdentity& identity)
{
    PageArchiveWriter writer(fileName, document.title(), identity, document.pageCount());
    for (const Page& page : document.pages())
        writer.write(page);
    writer.finish();
}

// The whole file is held in memory while it is parsed, and its name becomes the source given in
// later errors.
Document PageArchive::read(const QString& fileName, const OutputIdentity& identity)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Cannot open the report archive %1: %2").arg(fileName, file.errorString()));
    return fromBytes(file.readAll(), fileName, identity);
}

} // namespace report
