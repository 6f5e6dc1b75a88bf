#include "data/AnsiCodePage.h"

#include <gtest/gtest.h>

namespace {

using data::AnsiCodePage;

TEST(AnsiCodePageTest, DecodesWindows1252)
{
    // é, ç, the euro sign, a curly quote and an undefined byte that passes through.
    const char text[] = "S\xE9rgio \xE7 \x80 \x93 \x81";
    const QByteArray bytes(text, sizeof text - 1);
    EXPECT_EQ(AnsiCodePage::decode(bytes), QStringLiteral("Sérgio ç € \u201C \u0081"));
}

TEST(AnsiCodePageTest, DecodesAZeroTerminatedTextAndNull)
{
    EXPECT_EQ(AnsiCodePage::decode("PASSWORD=\xE1"), QStringLiteral("PASSWORD=á"));
    EXPECT_TRUE(AnsiCodePage::decode(static_cast<const char*>(nullptr)).isEmpty());
}

TEST(AnsiCodePageTest, EncodesAndMarksWhatItCannotHold)
{
    EXPECT_EQ(AnsiCodePage::encode(QStringLiteral("Início € ç")),
              QByteArray("In\xED"
                         "cio \x80 \xE7"));
    // A Greek letter and a character outside the basic plane (two UTF-16 units): one "?" each.
    EXPECT_EQ(AnsiCodePage::encode(QStringLiteral("a\u03A9b\U0001F600c")), QByteArray("a?b?c"));
}

TEST(AnsiCodePageTest, RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(AnsiCodePage::encode(AnsiCodePage::decode(all)), all);
}

} // namespace
