/*
 * Checks how CsvRecordReader splits records, counts lines, reports errors, stops at an end line
 * and rewinds. The parameterised tests run once on a decoded string and once on a device, and both
 * must give the same results. A test opens a reader through its Source, drains it with readAll and
 * compares the collected rows and line numbers, or compares the message that errorOf catches. The
 * last test stands outside the parameters because it changes the device's bytes between opening
 * and rewinding.
 */
#include "report/pipeline/CsvRecordReader.h"
#include "report/model/ReportError.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace report {
namespace {

// The two lists run in parallel: lines.at(i) is the line, counted from 1 with the header included,
// on which rows.at(i) starts.
struct Read {
    QStringList columns;
    QList<QVariantList> rows;
    QList<int> lines;
};

// Reads from the reader's current position to its end, so a second pass needs a rewind first. The
// column names are known before the first next() because opening reads the header. rowLine()
// refers to the row just read and has to be asked before the following next().
Read readAll(CsvRecordReader& reader)
{
    Read read{reader.columns(), {}, {}};
    QVariantList values;
    while (reader.next(values)) {
        read.rows.append(values);
        read.lines.append(reader.rowLine());
    }
    return read;
}

// The same bytes read from text and from a device, which reads in pieces of 64 KB.
struct Source {
    const char* name;
    std::function<std::shared_ptr<CsvRecordReader>(const QByteArray&, CsvRecordReader::EndLine)> open;
};

class CsvRecordReaderTest : public ::testing::TestWithParam<Source> {
protected:
    // Without an end line function the reader goes on to the end of its input.
    std::shared_ptr<CsvRecordReader> open(const QByteArray& bytes, CsvRecordReader::EndLine endLine = {})
    {
        return GetParam().open(bytes, std::move(endLine));
    }

    // The message of the error reading every row throws.
    QString errorOf(const QByteArray& bytes)
    {
        // Opening stands inside the try as well, since a missing header is already reported there,
        // before a row is asked for.
        try {
            auto reader = open(bytes);
            readAll(*reader);
        } catch (const ReportError& error) {
            return error.message();
        }
        // Matches none of the expected messages, so input that is wrongly accepted fails with a
        // readable comparison.
        return QStringLiteral("no error");
    }
};

TEST_P(CsvRecordReaderTest, ReadsFieldsAsTheCsvRulesSay)
{
    const struct {
        const char* text;
        QList<QVariantList> rows;
        QList<int> lines;
    } cases[] = {
        {"A,B\n1,2\n3,4\n", {{"1", "2"}, {"3", "4"}}, {2, 3}},
        {"A,B\r\n1,2", {{"1", "2"}}, {2}},
        {"A,B\r1,2\r3,4\r", {{"1", "2"}, {"3", "4"}}, {2, 3}},
        {"A,B\n\"x, \"\"y\"\"\",\"two\nlines\"\n5,6\n", {{"x, \"y\"", "two\nlines"}, {"5", "6"}}, {2, 4}},
        {"A,B\n,z\n\"\",\n", {{QVariant(), "z"}, {QVariant(), QVariant()}}, {2, 3}},
        {"A,B\n\n\r\n1,2\n\n", {{"1", "2"}}, {4}},
        {"A,B\nab\"c,\"q\"x\n", {{"ab\"c", "qx"}}, {2}},
        {"A,B\n , \n", {{" ", " "}}, {2}},
        {"Habilitação\nFêmea\n", {{"Fêmea"}}, {2}},
        {"A,B\n", {}, {}},
    };
    for (const auto& c : cases) {
        auto reader = open(QByteArray(c.text));
        const Read read = readAll(*reader);
        EXPECT_EQ(read.rows, c.rows) << c.text;
        EXPECT_EQ(read.lines, c.lines) << c.text;
    }
    auto reader = open("Habilitação,\"B\"\n1,2\n");
    EXPECT_EQ(reader->columns(), QStringList({"Habilitação", "B"}));
}

TEST_P(CsvRecordReaderTest, ErrorsNameTheLineAndWhatWasExpected)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"A,B\n1,2\n3,4\n5\n6,7\n", "CSV t.csv, line 4: 1 fields, expected 2 (A, B)"},
        {"A,B\n\"1\n2\",3\n4,5,6\n", "CSV t.csv, line 4: 3 fields, expected 2 (A, B)"},
        {"A\n1\n\"open\n2\n", "CSV t.csv: the quoted field opened on line 3 is never closed"},
        {"", "CSV t.csv: expected a first line with the column names, found nothing"},
        {"\r\n\n", "CSV t.csv: expected a first line with the column names, found nothing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.text), QString::fromUtf8(c.message)) << c.text;
}

TEST_P(CsvRecordReaderTest, StopsAtAnEndLineThatStandsWhereARecordWouldStart)
{
    // The function gets the whole line and trims it itself, which is why the indented "# Section"
    // further down matches.
    const auto endsAtSection = [](QStringView line) { return line.trimmed() == u"# Section"; };
    // The first "# Section" lies inside a quoted field, where no record can start, so it is data.
    // The second ends the reading, and the row 3,z after it must not appear.
    auto reader = open("A,B\r\n1,\"x\n# Section\"\r\n2,y\r\n  # Section  \r\n3,z\r\n", endsAtSection);
    const Read read = readAll(*reader);
    EXPECT_EQ(read.rows, QList<QVariantList>({{"1", "x\n# Section"}, {"2", "y"}}));
    QVariantList values;
    EXPECT_FALSE(reader->next(values)) << "the end stays the end";

    // Rewinding also clears the reached end, and the end line then stops the second pass at the
    // same place.
    reader->rewind();
    EXPECT_EQ(readAll(*reader).rows.size(), 2);

    try {
        // The end line is tested before the header too, so opening itself must throw.
        open("# Section\r\nA,B\r\n", endsAtSection);
        ADD_FAILURE() << "a header after the end line was read";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains("found nothing")) << error.what();
    }
}

TEST_P(CsvRecordReaderTest, RewindReadsTheSameRowsAgain)
{
    auto reader = open("A,B\n1,\"two\nlines\"\n3,4\n");
    QVariantList values;
    // One row is taken first so that the rewind happens in the middle of the input. The line count
    // has to restart with it, as the expected 2 and 4 show.
    ASSERT_TRUE(reader->next(values));
    reader->rewind();
    const Read read = readAll(*reader);
    EXPECT_EQ(read.rows, QList<QVariantList>({{"1", "two\nlines"}, {"3", "4"}}));
    EXPECT_EQ(read.lines, QList<int>({2, 4}));
    reader->rewind();
    EXPECT_EQ(readAll(*reader).rows, read.rows);
}

// A piece boundary of the device falls once inside each construct that looks ahead or takes
// more than one byte: "" in quotes, CR LF, a two-byte and a four-byte character; and a field of
// a megabyte spans many pieces.
TEST_P(CsvRecordReaderTest, ReadsAcrossAnyBoundaryOfTheDevicesPieces)
{
    const struct {
        QByteArray field;
        QString value;
    } tails[] = {{"\"a\"\"b\"", "a\"b"}, {"x", "x"}, {"F\xC3\xAAmea", "Fêmea"}, {"\xF0\x9F\x90\x84", "🐄"}};
    for (const auto& tail : tails) {
        for (int shift = 0; shift < 8; ++shift) {
            // The tail's field starts from 4 bytes before the first boundary to 3 after it.
            const QByteArray padding(64 * 1024 - 15 + shift, 'p');
            // Before the tail come 5 bytes of header with its CR LF, 2 of "1,", the padding, 2 of
            // CR LF and 2 of "2,". That is 11 + 65536 - 15 + shift, so shift 0 starts the field at
            // 65532. Shift 1 splits the doubled quote, shift 2 the two bytes of ê, and shifts 1 to
            // 3 cut the four-byte character at each possible place.
            const QByteArray bytes = "A,B\r\n1," + padding + "\r\n2," + tail.field + "\r\n3,4\r\n";
            auto reader = open(bytes);
            const Read read = readAll(*reader);
            // The at() calls below need three rows, hence a check that stops the test.
            ASSERT_EQ(read.rows.size(), 3) << tail.value.toStdString() << shift;
            EXPECT_EQ(read.rows.at(0).at(1).toString().size(), padding.size());
            EXPECT_EQ(read.rows.at(1), QVariantList({"2", tail.value})) << tail.value.toStdString() << shift;
            EXPECT_EQ(read.rows.at(2), QVariantList({"3", "4"})) << tail.value.toStdString() << shift;
            EXPECT_EQ(read.lines, QList<int>({2, 3, 4}));
        }
    }
    // Sixteen pieces of 64 KB, once as a quoted and once as an unquoted field, since the two end
    // by different rules.
    const QByteArray megabyte(1024 * 1024, 'm');
    auto reader = open("A,B\n\"" + megabyte + "\",1\n" + megabyte + ",2\n");
    const Read read = readAll(*reader);
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows.at(0).at(0).toString().size(), megabyte.size());
    EXPECT_EQ(read.rows.at(1).at(0).toString().size(), megabyte.size());
    EXPECT_EQ(read.lines, QList<int>({2, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, CsvRecordReaderTest,
    ::testing::Values(Source{"text",
                             [](const QByteArray& bytes, CsvRecordReader::EndLine endLine) {
                                 return std::make_shared<CsvRecordReader>(QStringLiteral("t.csv"),
                                                                          QString::fromUtf8(bytes), QLatin1Char(','),
                                                                          std::move(endLine));
                             }},
                      Source{"device",
                             [](const QByteArray& bytes, CsvRecordReader::EndLine endLine) {
                                 // Keeps the buffer and the reader that reads from it together.
                                 // Members are destroyed in reverse order, so the reader has to be
                                 // declared after the buffer.
                                 struct Device {
                                     QBuffer buffer;
                                     std::unique_ptr<CsvRecordReader> reader; // goes first
                                 };
                                 auto device = std::make_shared<Device>();
                                 // QBuffer ignores setData while it is open, and the reader needs
                                 // an open device as soon as it is constructed, so these three
                                 // steps keep their order.
                                 device->buffer.setData(bytes);
                                 device->buffer.open(QIODevice::ReadOnly);
                                 device->reader = std::make_unique<CsvRecordReader>(
                                     QStringLiteral("t.csv"), device->buffer, QLatin1Char(','), std::move(endLine));
                                 // Shares ownership of the whole Device while pointing at the
                                 // reader, so the buffer lives as long as a test holds the reader.
                                 return std::shared_ptr<CsvRecordReader>(device, device->reader.get());
                             }}),
    [](const ::testing::TestParamInfo<Source>& testCase) { return std::string(testCase.param.name); });

TEST(CsvRecordReaderDevice, RewindRefusesAHeaderThatChanged)
{
    QBuffer buffer;
    buffer.setData("A,B\n1,2\n");
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CsvRecordReader reader(QStringLiteral("t.csv"), buffer);
    // Changes the bytes under the open buffer after the header has been read. Three bytes replace
    // three, so only the column name differs and not the length or the position of the rows.
    buffer.buffer().replace(0, 3, "A,C");
    try {
        reader.rewind();
        ADD_FAILURE() << "the changed header was taken";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("CSV t.csv: the column names changed while the rows were read"));
    }
}

} // namespace
} // namespace report
