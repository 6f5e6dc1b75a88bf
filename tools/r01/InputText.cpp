#include "r01/InputText.h"

#include "r01/ToolError.h"

#include <QIODevice>
#include <QStringDecoder>

namespace r01tool {

namespace {

// Throws naming the line when a piece of it holds a NUL byte or bytes that are not UTF-8; the
// decoder carries a character cut between two pieces of one line.
void checkPiece(QByteArrayView piece, QStringDecoder& decoder, const QString& source, int line)
{
    if (piece.contains('\0'))
        throw ToolError(
            QStringLiteral("%1, line %2: expected text, found a NUL byte").arg(source, QString::number(line)));
    // The decoding happens when the result becomes a QString.
    const QString decoded = decoder.decode(piece);
    if (decoder.hasError())
        throw ToolError(QStringLiteral("%1, line %2: expected UTF-8 text, found bytes that are not UTF-8")
                            .arg(source, QString::number(line)));
}

// Throws when the input ended inside a character: the decoder still holds its first bytes, and
// a line end after them is not how the character goes on.
void checkEnd(QStringDecoder& decoder, const QString& source, int line)
{
    checkPiece("\n", decoder, source, line);
}

} // namespace

QString decodeInputText(const QByteArray& bytes, const QString& source)
{
    // Stateless: a character cut short by the end of the bytes is an error, not a wait for more.
    constexpr auto kWhole = QStringDecoder::Flag::Stateless;
    QStringDecoder decoder(QStringDecoder::Utf8, kWhole);
    QString text = decoder.decode(bytes);
    const qsizetype nul = bytes.indexOf('\0');
    if (!decoder.hasError() && nul < 0)
        return text;
    // Only on failure: find the line to name.
    qsizetype start = 0;
    int line = 1;
    for (; start <= bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QStringDecoder lineDecoder(QStringDecoder::Utf8, kWhole);
        // With its line end: a character cut short by it is an error of this line.
        const qsizetype lineEnd = end < bytes.size() ? end + 1 : end;
        checkPiece(QByteArrayView(bytes).sliced(start, lineEnd - start), lineDecoder, source, line);
        start = end + 1;
    }
    throw ToolError(QStringLiteral("%1: expected UTF-8 text without NUL bytes").arg(source));
}

void checkInputText(QIODevice& device, const QString& source)
{
    constexpr qint64 kPieceBytes = 64 * 1024;
    // One buffer for every line: QIODevice::readLine(maxSize) would allocate (and so map and
    // unmap) a buffer of the whole piece size for each line.
    QByteArray buffer(kPieceBytes + 1, Qt::Uninitialized);
    QStringDecoder decoder(QStringDecoder::Utf8);
    int line = 1;
    while (!device.atEnd()) {
        const qint64 read = device.readLine(buffer.data(), buffer.size());
        if (read <= 0)
            return; // a read error: the caller asks the device
        const QByteArrayView piece(buffer.constData(), read);
        checkPiece(piece, decoder, source, line);
        if (piece.endsWith('\n')) {
            ++line;
            decoder.resetState();
        }
    }
    checkEnd(decoder, source, line);
}

} // namespace r01tool
