#include "r01/InputText.h"
#include "r01/ToolError.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// The message of checking the bytes a piece at a time, or "" when they pass.
QString checkMessage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot open the buffer");
    try {
        r01tool::checkInputText(buffer, QStringLiteral("--rows rows.csv"));
    } catch (const r01tool::ToolError& error) {
        return error.message();
    }
    return {};
}

// A message of the whole-text check, or "" when the bytes pass.
QString decodeMessage(const QByteArray& bytes)
{
    try {
        r01tool::decodeInputText(bytes, QStringLiteral("--rows rows.csv"));
    } catch (const r01tool::ToolError& error) {
        return error.message();
    }
    return {};
}

// Lines longer than a piece, with a character of two or four bytes wherever a piece ends: the
// check piece by piece takes what the whole-text check takes and names the same line.
TEST(InputText, CheckedAPieceAtATimeLikeTheWholeText)
{
    const QByteArray longLine(64 * 1024 - 3, 'x');
    for (int shift = 0; shift < 6; ++shift) {
        for (const QByteArray& character : {QByteArray("\xC3\xAA"), QByteArray("\xF0\x9F\x90\x84")}) {
            const QByteArray text = "A,B\n" + QByteArray(shift, 'y') + longLine + character + "\r\n2,3\n";
            EXPECT_EQ(checkMessage(text), QString()) << shift;
            EXPECT_EQ(decodeMessage(text), QString()) << shift;
        }
    }
    const struct {
        QByteArray bytes;
        const char* message;
    } bad[] = {
        {"A,B\n" + longLine + "\n" + longLine + QByteArray("\n1,\0\n", 5),
         "--rows rows.csv, line 4: expected text, found a NUL byte"},
        {"A,B\n" + longLine + "Jo\xE3o\n",
         "--rows rows.csv, line 2: expected UTF-8 text, found bytes that are not UTF-8"},
        {"A,B\n" + longLine + "\xC3" + "\n1,2\n",
         "--rows rows.csv, line 2: expected UTF-8 text, found bytes that are not UTF-8"},
        // Cut short by the end of the input, in a long line and in a short one.
        {"A,B\n" + longLine + "\xF0\x9F\x90",
         "--rows rows.csv, line 2: expected UTF-8 text, found bytes that are not UTF-8"},
        {"A,B\n1,2\n3,\xC3", "--rows rows.csv, line 3: expected UTF-8 text, found bytes that are not UTF-8"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(checkMessage(c.bytes).toStdString(), c.message);
        EXPECT_EQ(decodeMessage(c.bytes).toStdString(), c.message);
    }
}

} // namespace
