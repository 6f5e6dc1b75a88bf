/*
 * Converts between 8-bit text and QString, with one of two implementations chosen at compile time.
 * On Windows both directions call the system's converters; elsewhere they go unit by unit through
 * toUnicode and toByte, which share one table. In either build the pointer overload of decode
 * wraps its text in a QByteArray and passes it on.
 */
#include "data/AnsiCodePage.h"

#include <array>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace data {

#if defined(_WIN32)

QString AnsiCodePage::decode(const char* text)
{
    // A null pointer reads as empty text. The length comes from strlen, so the text ends at its
    // first NUL, whereas the QByteArray overload converts embedded NULs too.
    if (text == nullptr)
        return {};
    return decode(QByteArray(text, static_cast<qsizetype>(std::strlen(text))));
}

QString AnsiCodePage::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    const int size = static_cast<int>(bytes.size());
    // The first call has no buffer and returns the number of UTF-16 units needed; the second fills
    // the string. A length of 0 is an error to this function, hence the early return for empty
    // input.
    QString result(MultiByteToWideChar(CP_ACP, 0, bytes.constData(), size, nullptr, 0), Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, 0, bytes.constData(), size, reinterpret_cast<wchar_t*>(result.data()),
                        static_cast<int>(result.size()));
    return result;
}

QByteArray AnsiCodePage::encode(const QString& text)
{
    if (text.isEmpty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = static_cast<int>(text.size());
    // Measured first and then filled, as in decode. The explicit length keeps a terminating NUL
    // out of the result.
    QByteArray result(WideCharToMultiByte(CP_ACP, 0, wide, size, nullptr, 0, "?", nullptr), Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, 0, wide, size, result.data(), static_cast<int>(result.size()), "?", nullptr);
    return result;
}

#else

namespace {

// Windows-1252 bytes 0x80..0x9F; everything else maps to the code point of the same value.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControlRange[byte - 0x80];
    return byte;
}

// The reverse of toUnicode, or -1 when no byte stands for the unit. U+20AC is found at index 0 and
// gives 0x80, U+0178 at index 31 gives 0x9F; U+0080 is not in the table and gives -1.
int toByte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == unit)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

} // namespace

QString AnsiCodePage::decode(const char* text)
{
    if (text == nullptr)
        return {};
    return decode(QByteArray(text, static_cast<qsizetype>(std::strlen(text))));
}

QString AnsiCodePage::decode(const QByteArray& bytes)
{
    QString result;
    result.reserve(bytes.size());
    for (const char c : bytes)
        result.append(QChar(toUnicode(static_cast<unsigned char>(c))));
    return result;
}

QByteArray AnsiCodePage::encode(const QString& text)
{
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // one character outside the code page, not two
            result.append('?');
            continue;
        }
        // A surrogate without its partner gets here, finds no byte and becomes "?" as well.
        const int byte = toByte(c.unicode());
        result.append(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return result;
}

#endif

} // namespace data
