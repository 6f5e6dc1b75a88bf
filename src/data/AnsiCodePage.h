#pragma once

#include <QByteArray>
#include <QString>

namespace r01 {

// The host's 8-bit text: Windows-1252, the ANSI code page of the Western-European Windows
// installations the host runs on. Implemented here rather than through ICU so that every
// build of Qt converts the same way.
class AnsiCodePage {
public:
    // Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page leaves undefined, pass through
    // as the control characters of the same value, as Windows itself converts them.
    static QString decode(const char* text);
    static QString decode(const QByteArray& bytes);
    // A character the code page cannot hold becomes "?".
    static QByteArray encode(const QString& text);
};

} // namespace r01
