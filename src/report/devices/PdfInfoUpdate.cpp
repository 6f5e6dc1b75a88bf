/*
 * Keeps the end of a PDF while it is being written and builds from it an incremental update with
 * new document information. PdfTail forwards the bytes to its target, counting them and holding
 * back a copy of the last ones. Once the PDF is complete, its tail and size go to pdfInfoUpdate(),
 * whose result must be appended directly at that size, because the offsets in it are absolute.
 */
#include "report/devices/PdfInfoUpdate.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cstdlib>

namespace report {

namespace {

// Enough for Qt's trailer and its "startxref" line, with room to spare.
constexpr qsizetype kTailSize = 1024;

// A PDF text string: UTF-16 big-endian with its byte-order mark, in hexadecimal, so no
// character needs escaping.
QByteArray textString(const QString& text)
{
    QByteArray utf16("\xfe\xff", 2);
    // Goes by UTF-16 unit, so a character outside the basic plane comes out as its surrogate pair.
    // "A" becomes <feff0041>.
    for (const QChar c : text) {
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xff));
    }
    return '<' + utf16.toHex() + '>';
}

// The zone follows the local time as sign, hours and minutes: an offset of 19800 seconds is 330
// minutes and gives +05'30'.
QByteArray pdfDate(const QDateTime& when)
{
    const int offset = when.offsetFromUtc();
    QByteArray zone = "Z";
    if (offset != 0) {
        const int minutes = std::abs(offset) / 60;
        zone = QByteArray(offset < 0 ? "-" : "+") + QByteArray::number(minutes / 60).rightJustified(2, '0') + '\''
            + QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
    }
    return "(D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + zone + ')';
}

} // namespace

PdfTail::PdfTail(QIODevice& target) : target_(target)
{
    // A QIODevice refuses writes until it has an open mode; the target has to be open already.
    setOpenMode(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 PdfTail::writeData(const char* data, qint64 length)
{
    const qint64 written = target_.write(data, length);
    if (written < 0) {
        setErrorString(target_.errorString());
        return written;
    }
    // Counts what the target accepted, not what was offered, so that after a short write size()
    // and the tail still match the target's contents.
    written_ += written;
    tail_.append(data, static_cast<qsizetype>(written));
    if (tail_.size() > kTailSize)
        tail_.remove(0, tail_.size() - kTailSize);
    return written;
}

QByteArray pdfInfoUpdate(const QByteArray& tail, qint64 fileSize, const PdfDocumentInfo& info)
{
    static const QRegularExpression trailer(QStringLiteral(R"(trailer\s*<<(.*)>>\s*startxref\s+(\d+)\s+%%EOF\s*$)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression size(QStringLiteral(R"(/Size\s+(\d+))"));
    static const QRegularExpression root(QStringLiteral(R"(/Root\s+(\d+\s+\d+\s+R))"));
    const QString text = QString::fromLatin1(tail);
    // Starting at the last "trailer" keeps the greedy pattern from beginning at an earlier one.
    const QRegularExpressionMatch end = trailer.match(text, text.lastIndexOf(QLatin1String("trailer")));
    if (!end.hasMatch())
        return {};
    const QRegularExpressionMatch sizeMatch = size.match(end.captured(1));
    const QRegularExpressionMatch rootMatch = root.match(end.captured(1));
    if (!sizeMatch.hasMatch() || !rootMatch.hasMatch())
        return {};
    // Objects are numbered from 0 and /Size is one above the highest, so with /Size 12 the new
    // object is 12 and the new /Size 13.
    const QByteArray object = sizeMatch.captured(1).toLatin1(); // the next free object number
    const QByteArray previousXref = end.captured(2).toLatin1();

    QByteArray update = "\n";
    // The leading newline counts too: in a file of 1000 bytes the object starts at 1001.
    const qint64 objectAt = fileSize + update.size();
    update += object + " 0 obj\n<<\n/Title " + textString(info.title) + "\n/Author " + textString(info.author)
        + "\n/Creator " + textString(info.creator) + "\n/Producer "
        + textString(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())) + "\n/CreationDate "
        + pdfDate(QDateTime::currentDateTime()) + "\n>>\nendobj\n";
    const qint64 xrefAt = fileSize + update.size();
    // Each cross-reference entry is exactly 20 bytes: offset, generation, kind, blank, newline.
    update += "xref\n" + object + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // /Prev leads readers to the first cross-reference table, where the objects not replaced here
    // are still found.
    update += "trailer\n<<\n/Size " + QByteArray::number(object.toLongLong() + 1) + "\n/Root "
        + rootMatch.captured(1).toLatin1() + "\n/Info " + object + " 0 R\n/Prev " + previousXref + "\n>>\nstartxref\n"
        + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return update;
}

} // namespace report
