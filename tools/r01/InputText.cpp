#include "r01/InputText.h"

#include "r01/ToolError.h"

#include <QStringDecoder>

namespace r01tool {

QString decodeInputText(const QByteArray& bytes, const QString& source)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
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
        const QByteArray lineBytes = bytes.mid(start, end - start);
        if (lineBytes.contains('\0'))
            throw ToolError(QStringLiteral("%1, line %2: expected text, found a NUL byte").arg(source, QString::number(line)));
        QStringDecoder lineDecoder(QStringDecoder::Utf8);
        // The decoding happens when the result becomes a QString.
        const QString decoded = lineDecoder.decode(lineBytes);
        if (lineDecoder.hasError())
            throw ToolError(QStringLiteral("%1, line %2: expected UTF-8 text, found bytes that are not UTF-8").arg(source, QString::number(line)));
        start = end + 1;
    }
    throw ToolError(QStringLiteral("%1: expected UTF-8 text without NUL bytes").arg(source));
}

} // namespace r01tool
