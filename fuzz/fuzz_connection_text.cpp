// The connection text as the host hands it over: bytes in its 8-bit code page, NAME=VALUE lines.
#include "data/AnsiCodePage.h"
#include "data/ConnectionText.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = data::AnsiCodePage::decode(bytes);
    // Every byte is one character of the code page.
    if (text.size() != bytes.size())
        std::abort();
    // Whatever decoding gives, encoding gives back (the code page maps one to one).
    if (data::AnsiCodePage::encode(text) != bytes)
        std::abort();
    // The C-string form stops at the first NUL.
    const QByteArray untilNul(bytes.constData());
    if (data::AnsiCodePage::decode(untilNul.constData()) != text.left(untilNul.size()))
        std::abort();

    const data::ConnectionText connection(text);
    for (const char* name : {data::ConnectionText::kServerName, data::ConnectionText::kUserName,
                             data::ConnectionText::kPassword, data::ConnectionText::kDefaultCompany}) {
        const QString value = connection.value(QString::fromLatin1(name));
        if (value.contains(u'\r') || value.contains(u'\n'))
            std::abort();
    }
    return 0;
}
