/*
 * Tests a strict reader of date text that accepts three fixed forms and yields the value together
 * with its precision. Accepted texts are compared with Qt's own parser; everything else must give
 * an empty optional.
 */
#include "dac/IsoDateTimeText.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace dac {
namespace {

// Reads what QDateTime::fromString reads with the same patterns, and refuses the rest.
TEST(IsoDateTimeText, ReadsTheThreeStoredFormsAsQtDoes)
{
    const struct {
        const char* text;
        const char* qtPattern;
        // Precision follows the form of the text, not its value: midnight written out in full is
        // still Second.
        IsoDateTimeText::Precision precision;
    } cases[] = {
        {"2025-05-30 18:11:07", "yyyy-MM-dd HH:mm:ss", IsoDateTimeText::Precision::Second},
        {"2024-02-29 00:00:00", "yyyy-MM-dd HH:mm:ss", IsoDateTimeText::Precision::Second},
        {"2025-05-30 23:59", "yyyy-MM-dd HH:mm", IsoDateTimeText::Precision::Minute},
        {"0001-01-01", "yyyy-MM-dd", IsoDateTimeText::Precision::Day},
        {"9999-12-31", "yyyy-MM-dd", IsoDateTimeText::Precision::Day},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const std::optional<IsoDateTimeText> read = IsoDateTimeText::read(text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->precision, c.precision) << c.text;
        QDateTime qt = QDateTime::fromString(text, QString::fromLatin1(c.qtPattern));
        if (!qt.isValid()) // Qt's parser reads a bare date only with QDate
            qt = QDateTime(QDate::fromString(text, QString::fromLatin1(c.qtPattern)), QTime(0, 0));
        EXPECT_EQ(read->toLocalDateTime(), qt) << c.text;
        // Checked apart from the value, because QDateTime's equality compares moments and can hold
        // between different time specs.
        EXPECT_EQ(read->toLocalDateTime().timeSpec(), Qt::LocalTime) << c.text;
    }
}

TEST(IsoDateTimeText, RefusesEveryOtherText)
{
    // Near misses of each kind: stray spaces, missing zeros, other separators, impossible dates
    // such as 29 February in 2025, a letter O for a zero, and full-width digits.
    for (const char* text : {"", "2025-05-30 ", " 2025-05-30", "2025-5-30", "2025-05-30T18:11:07", "2025/05/30",
                             "30/05/2025", "2025-02-29", "2025-13-01", "2025-00-10", "2025-05-32",
                             "2025-05-30 24:00:00", "2025-05-30 18:60", "2025-05-30 18:11:60", "2025-05-30 18:11:0",
                             "2025-05-30 18-11-07", "2025-05-30 18:11:07.5", "2O25-05-30", "２０２５-05-30"}) {
        // The full-width digits need UTF-8 decoding; Latin-1 would turn them into other
        // characters.
        EXPECT_FALSE(IsoDateTimeText::read(QString::fromUtf8(text))) << text;
    }
}

} // namespace
} // namespace dac
