/*
 * Checks how CsvWriter turns values into CSV text, from the single value up to whole records. A
 * table of values goes through formatValue, then quoteField is tried on fields with and without
 * special characters, and at last a writer on a memory buffer shows both steps together with
 * separators, line ends and encoding.
 */
#include "r01/CsvWriter.h"

#include <QBuffer>
#include <QDateTime>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using r01tool::CsvWriter;

struct ValueCase {
    const char* label;
    QVariant value;
    const char* expected;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of ValueCase;
// failures then show the label rather than raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.label;
}

class CsvValueTest : public testing::TestWithParam<ValueCase> {};

// The expected text is decoded as UTF-8 because the table holds accented letters as plain char
// literals.
TEST_P(CsvValueTest, FormatsValueForReadingBack)
{
    EXPECT_EQ(CsvWriter::formatValue(GetParam().value), QString::fromUtf8(GetParam().expected));
}

// The typed null is a double without a value and must give an empty field, not 0. Negative zero
// loses its sign, and a bare date gets midnight as its time. Bytes come out in Base64: the three
// bytes 42 4D 01 make the four characters Qk0B.
INSTANTIATE_TEST_SUITE_P(
    Values, CsvValueTest,
    testing::Values(ValueCase{"null", QVariant(), ""},
                    ValueCase{"typed null", QVariant(QMetaType::fromType<double>()), ""},
                    ValueCase{"integral double", QVariant(42.0), "42"}, ValueCase{"negative zero", QVariant(-0.0), "0"},
                    ValueCase{"fraction", QVariant(0.1), "0.1"}, ValueCase{"half", QVariant(-2.5), "-2.5"},
                    ValueCase{"large without grouping or exponent", QVariant(1234567890123.0), "1234567890123"},
                    ValueCase{"tiny without exponent", QVariant(0.000015), "0.000015"},
                    ValueCase{"integer", QVariant(qint64(-7)), "-7"},
                    ValueCase{"text", QVariant(QStringLiteral("Três Lagoas-MS")), "Três Lagoas-MS"},
                    ValueCase{"single space", QVariant(QStringLiteral(" ")), " "},
                    ValueCase{"date-time", QVariant(QDateTime(QDate(2025, 5, 30), QTime(4, 7, 0))),
                              "2025-05-30 04:07:00"},
                    ValueCase{"date", QVariant(QDate(2025, 5, 30)), "2025-05-30 00:00:00"},
                    ValueCase{"bytes", QVariant(QByteArray("BM\x01", 3)), "Qk0B"}),
    [](const testing::TestParamInfo<ValueCase>& tested) {
        // GoogleTest allows only letters, digits and underscores in test names, so "typed null"
        // becomes "typed_null". Labels must still differ after this, since test names have to be
        // unique.
        std::string name = tested.param.label;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(CsvWriterTest, QuotesOnlyFieldsThatNeedIt)
{
    EXPECT_EQ(CsvWriter::quoteField(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(CsvWriter::quoteField(QStringLiteral("a,b")), QStringLiteral("\"a,b\""));
    // A quote inside a field is doubled and the field is wrapped: say "hi" becomes "say ""hi""".
    // Line breaks are kept as they are inside the quotes.
    EXPECT_EQ(CsvWriter::quoteField(QStringLiteral("say \"hi\"")), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(CsvWriter::quoteField(QStringLiteral("two\nlines")), QStringLiteral("\"two\nlines\""));
    EXPECT_EQ(CsvWriter::quoteField(QStringLiteral("cr\rhere")), QStringLiteral("\"cr\rhere\""));
}

TEST(CsvWriterTest, WritesRecordsWithCrLfInUtf8)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter writer(buffer);
    writer.writeRecord({QStringLiteral("GTA"), QStringLiteral("CIDADE")});
    writer.writeValues({QVariant(), QVariant(QStringLiteral("Açailândia-MA, zona rural"))});
    // The buffer is compared while the writer still exists, so records must be written through at
    // once. The null gives nothing before the comma. The literal is split after \xa7 because the
    // following "a" would otherwise be read as another hex digit.
    EXPECT_EQ(bytes,
              QByteArray("GTA,CIDADE\r\n,\"A\xc3\xa7"
                         "ail\xc3\xa2ndia-MA, zona rural\"\r\n"));
}

} // namespace
