#pragma once

#include <QByteArray>
#include <QString>

namespace data {

// The host's 8-bit text in the system's ANSI code page. On Windows that is the code page the
// system gives the host (CP_ACP), converted by Windows itself; elsewhere it is Windows-1252,
// the code page of the Western-European installations the host runs on, implemented here
// rather than through ICU so that every build of Qt converts the same way.
class AnsiCodePage {
public:
    // Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page leaves undefined, pass through
    // as the control characters of the same value, as Windows itself converts them.
    static QString decode(const char* text);
    static QString decode(const QByteArray& bytes);
    // A character the code page cannot hold becomes "?".
    static QByteArray encode(const QString& text);
};

} // namespace data
