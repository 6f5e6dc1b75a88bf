/*
 * Checks that a CSV file read a row at a time gives the same column names, values, value types and
 * error messages as the same text parsed whole by CsvRows::fromText. The tests write bytes to one
 * file in a temporary directory, open a stream over it and walk it with first(), eof() and next(),
 * the interface it shares with the in-memory rows. Faults of the header surface while the stream
 * is opened, faults of a row when the walk reaches that row. The rows end where the legends begin,
 * and first() starts the file over.
 */
#include "reports/r01/CsvLegends.h"
#include "reports/r01/CsvRowStream.h"
#include "reports/r01/CsvRows.h"
#include "reports/r01/R01ReceivingStatements.h"

#include "report/model/ReportError.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using r01::CsvLegends;
using r01::CsvRows;
using r01::CsvRowStream;

// Works on the Pipeline interface, so the stream and the in-memory rows are collected by the same
// code. It begins with first(), which makes a second call on the same pipeline a fresh read, and
// it leaves the pipeline at its end.
QList<QVariantList> rowsOf(report::Pipeline& pipeline)
{
    QList<QVariantList> rows;
    for (pipeline.first(); !pipeline.eof(); pipeline.next()) {
        QVariantList row;
        // Values are taken by index, because a header may name a column twice and a lookup by name
        // could not tell the two apart.
        for (int c = 0; c < pipeline.columnNames().size(); ++c)
            row.append(pipeline.value(c));
        rows.append(row);
    }
    return rows;
}

// Equal values of equal types: the number 12 is not the text "12".
void expectSameRows(const QList<QVariantList>& actual, const QList<QVariantList>& expected, const char* what)
{
    // The size checks are ASSERTs since the at() calls below need equal lengths. An ASSERT leaves
    // this helper only, so the calling test carries on after it.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (qsizetype r = 0; r < actual.size(); ++r) {
        ASSERT_EQ(actual.at(r).size(), expected.at(r).size()) << what;
        for (qsizetype c = 0; c < actual.at(r).size(); ++c) {
            EXPECT_EQ(actual.at(r).at(c), expected.at(r).at(c)) << what << " row " << r << " column " << c;
            // QVariant compares numbers of different types by value, so an int 12 equals a double
            // 12.0. The type id is what tells them apart.
            EXPECT_EQ(actual.at(r).at(c).typeId(), expected.at(r).at(c).typeId()) << what << " row " << r;
        }
    }
}

// The file has the name rows.csv in each test, the same name handed to fromText, so that messages
// from both readers can be compared word for word.
class CsvRowStreamTest : public ::testing::Test {
protected:
    // Replaces what an earlier call wrote, since the path stays the same. Finish reading one
    // stream before writing the next text.
    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("rows.csv"));
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // The QFile closes at the end of the function, so the bytes are on disk before the path is
        // used.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
        return path;
    }

    // Uses the R01 column types, as the fromText calls in these tests do, and gives no expected
    // column names. A header that cannot serve throws here, before a first() is made.
    std::unique_ptr<CsvRowStream> open(const QByteArray& bytes)
    {
        return CsvRowStream::openRowsBeforeLegends(write(bytes), CsvRows::r01Types());
    }

    // Deletes itself and the file in it when the fixture is destroyed, which is after the test's
    // own streams are gone.
    QTemporaryDir dir;
};

TEST_F(CsvRowStreamTest, ReadsTheRowsAndTypesThatFromTextReads)
{
    // The first text has CRLF line ends, a comma and a line break inside quotes, and empty fields.
    // The second ends its lines with a lone CR, has a blank line between its rows, and doubles its
    // quotes, so that its first DESCRICAO reads Contus"ão". The third is a header without rows.
    const char* const texts[] = {
        "SEQUENCIA_QUEBRA,SEQUENCIA,GTA,P_DATA_ABATE,DATA_CHEGADA,quantidade_boi,SIGLA\r\n"
        "12,12,\"000123, 000124\",2025-03-14 00:00:00,2025-03-13 18:30:00,25,\r\n"
        "13,,\"A 1\nA 2\",2025-03-14,,0,UE\r\n",
        "QTDE,MOTIVO,DESCRICAO\r1,2,\"Contus\"\"ão\"\"\"\r\r3,4.5,x\r",
        "PRIORIDADE,SIGLA\n",
    };
    for (const char* text : texts) {
        CsvRows expected = CsvRows::fromText(QStringLiteral("rows.csv"), QString::fromUtf8(text), CsvRows::r01Types());
        auto stream = open(text);
        EXPECT_EQ(stream->name(), QStringLiteral("rows.csv"));
        EXPECT_EQ(stream->columnNames(), expected.columnNames()) << text;
        expectSameRows(rowsOf(*stream), rowsOf(expected), text);
    }
    // The loop shows only that both readers agree. These fixed values show what they agree on: a
    // number becomes a double, a date-time a QDateTime, a list of permits stays text and an empty
    // field is null. The text is written again because the loop left the last one in the file.
    auto stream = open(texts[0]);
    stream->first();
    EXPECT_EQ(stream->value(QStringLiteral("SEQUENCIA_QUEBRA")), QVariant(12.0));
    EXPECT_EQ(stream->value(QStringLiteral("DATA_CHEGADA")), QVariant(QDateTime(QDate(2025, 3, 13), QTime(18, 30))));
    EXPECT_EQ(stream->value(QStringLiteral("GTA")), QVariant(QStringLiteral("000123, 000124")));
    EXPECT_TRUE(stream->value(QStringLiteral("SIGLA")).isNull());
}

TEST_F(CsvRowStreamTest, FirstReadsTheFileFromTheStartAgain)
{
    // Three rows on four lines after the header: the line break inside the quotes of row 2 belongs
    // to its GTA value.
    auto stream = open("SEQUENCIA_QUEBRA,GTA\r\n1,a\r\n2,\"b\r\nc\"\r\n3,d\r\n");
    EXPECT_TRUE(stream->eof()) << "nothing is read before first()";
    const QList<QVariantList> all = rowsOf(*stream);
    ASSERT_EQ(all.size(), 3);
    EXPECT_TRUE(stream->eof());
    EXPECT_FALSE(stream->value(0).isValid()) << "no value after the last row";
    // A next() at the end must stay at the end and not fail or wrap round.
    stream->next();
    EXPECT_TRUE(stream->eof());

    // Here first() is called from the middle of the file, after row 2, and must go back to row 1
    // and not on to row 3.
    stream->first();
    stream->next();
    EXPECT_EQ(stream->value(QStringLiteral("GTA")), QVariant(QStringLiteral("b\r\nc")));
    stream->first();
    EXPECT_EQ(stream->value(0), QVariant(1.0));
    EXPECT_EQ(rowsOf(*stream), all);
}

// The legends follow the rows in the same file, so the stream has to recognise the line that names
// a section and stop there, without taking the legend's own header and lines for rows.
TEST_F(CsvRowStreamTest, EndsAtTheLegendsThatRowsCommandPrintsAfterTheRows)
{
    const QByteArray legends = "# Habilitações\r\n"
                               "PRIORIDADE,SIGLA,DESCRICAO,QTDE\r\n"
                               "1,UE,União Europeia,10\r\n"
                               "# Motivos de Desclassificação\r\n"
                               "MOTIVO,DESCRICAO,QTDE\r\n";
    const struct {
        QByteArray rows;
        // Rows expected before the legends: two when a naming line hides inside quotes, none when
        // the header is followed by the legends at once, and one when a blank line comes between.
        int count;
    } cases[] = {
        // A naming line inside a quoted field is the field's text.
        {"SEQUENCIA_QUEBRA,GTA\r\n1,\"12\n# Habilitações\"\r\n2,13\r\n", 2},
        {"SEQUENCIA_QUEBRA,GTA\r\n", 0},
        {"SEQUENCIA_QUEBRA,GTA\r\n1,12\r\n\r\n", 1},
    };
    for (const auto& c : cases) {
        const QByteArray text = c.rows + legends;
        // fromText is given the text already cut at the legends, while the stream gets the whole
        // file and finds the end by itself. Both must stop at the same place.
        CsvRows expected = CsvRows::fromText(
            QStringLiteral("rows.csv"), CsvLegends::textBeforeLegends(QString::fromUtf8(text)), CsvRows::r01Types());
        auto stream = open(text);
        const QList<QVariantList> rows = rowsOf(*stream);
        EXPECT_EQ(rows.size(), c.count) << c.rows.constData();
        expectSameRows(rows, rowsOf(expected), c.rows.constData());
        EXPECT_EQ(rowsOf(*stream), rows) << "read again, the rows end at the same line";
    }
    // Without its "# ", a naming line still ends the rows.
    auto stream = open("SEQUENCIA_QUEBRA,GTA\r\n1,12\r\nMotivos de Desclassificação\r\nMOTIVO,DESCRICAO,QTDE\r\n");
    EXPECT_EQ(rowsOf(*stream).size(), 1);
}

// Runs each faulty text through both readers. The stream must hand out the good rows before the
// fault and then throw, while fromText throws for the text as a whole, with the same message.
TEST_F(CsvRowStreamTest, ABadRowFailsWhenItIsReachedWithTheMessageOfFromText)
{
    // 1024 * 1024 is the 1048576 characters that the message reports. The message quotes just the
    // first 40 of them, so a huge field does not make a huge error.
    const QByteArray megabyte(1024 * 1024, '7');
    const struct {
        const char* what;
        QByteArray text;
        int goodRows; // read before the error
        QString message;
    } cases[] = {
        {"text number", "SIGLA,QUANTIDADE_VACA\nUE,1\nUE,dez\n", 1,
         "CSV rows.csv, row 2, column QUANTIDADE_VACA: expected a number written with '.', found \"dez\""},
        {"huge quantity", "QUANTIDADE_TOTAL\n1\n2\n1e308\n", 2,
         "CSV rows.csv, row 3, column QUANTIDADE_TOTAL: expected a whole quantity from 0 to 1000000000, found "
         "\"1e308\""},
        {"negative quantity", "QTDE\n-1\n", 0,
         "CSV rows.csv, row 1, column QTDE: expected a whole quantity from 0 to 1000000000, found \"-1\""},
        {"infinite number", "SEQUENCIA_QUEBRA\n1\ninf\n", 1,
         "CSV rows.csv, row 2, column SEQUENCIA_QUEBRA: expected a number written with '.', found \"inf\""},
        {"local date", "DATA_CHEGADA\n2025-03-13 18:30:00\n13/03/2025 18:30\n", 1,
         "CSV rows.csv, row 2, column DATA_CHEGADA: expected a date-time as YYYY-MM-DD HH:MM:SS, found "
         "\"13/03/2025 18:30\""},
        {"control characters", "QTDE\n\"1\x1b[2J\"\n", 0,
         "CSV rows.csv, row 1, column QTDE: expected a number written with '.', found \"1\\x1b[2J\""},
        {"megabyte quantity", "SIGLA,QTDE\nUE,1\nUE," + megabyte + "\n", 1,
         "CSV rows.csv, row 2, column QTDE: expected a number written with '.', found \"" + QString(40, u'7')
             + "… (1048576 characters)\""},
        {"row of the wrong length", "SEQUENCIA_QUEBRA,GTA\n1,a\n2,\"b\nc\"\n3\n4,d\n", 2,
         "CSV rows.csv, line 5: 1 fields, expected 2 (SEQUENCIA_QUEBRA, GTA)"},
        {"unclosed quote", "SEQUENCIA_QUEBRA,GTA\n1,a\n2,\"b\n3,c\n", 1,
         "CSV rows.csv: the quoted field opened on line 3 is never closed"},
    };
    for (const auto& c : cases) {
        auto stream = open(c.text);
        int goodRows = 0;
        // Stays in place when nothing is thrown, so a walk that ends without an error fails the
        // comparison below.
        QString message = QStringLiteral("no error");
        try {
            // A row is counted before next() reads the one after it. With the rows 1, 2, 1e308 the
            // second next() throws and the count stays 2; when the first row is bad, first()
            // throws and it stays 0.
            for (stream->first(); !stream->eof(); stream->next())
                ++goodRows;
        } catch (const report::ReportError& error) {
            message = error.message();
        }
        EXPECT_EQ(message.toStdString(), c.message.toStdString()) << c.what;
        EXPECT_EQ(goodRows, c.goodRows) << c.what;
        EXPECT_TRUE(stream->eof()) << c.what << ": a failed row is no row";
        try {
            CsvRows::fromText(QStringLiteral("rows.csv"), QString::fromUtf8(c.text), CsvRows::r01Types());
            ADD_FAILURE() << "fromText accepted " << c.what;
        } catch (const report::ReportError& error) {
            EXPECT_EQ(error.message().toStdString(), c.message.toStdString()) << c.what;
        }
    }
}

// A file that starts with a legends line has nothing before it that could be a header, so it gets
// the same message as an empty file.
TEST_F(CsvRowStreamTest, AHeaderThatCannotServeFailsAtOpening)
{
    const struct {
        QByteArray text;
        const char* message;
    } cases[] = {
        {"", "CSV rows.csv: expected a first line with the column names, found nothing"},
        {"# Habilitações\r\nPRIORIDADE,SIGLA,DESCRICAO,QTDE\r\n",
         "CSV rows.csv: expected a first line with the column names, found nothing"},
        {"GTA,,SIGLA\n1,2,3\n", "CSV rows.csv: the header line has an empty column name"},
    };
    for (const auto& c : cases) {
        try {
            open(c.text);
            ADD_FAILURE() << "opened " << c.text.constData();
        } catch (const report::ReportError& error) {
            EXPECT_EQ(error.message().toStdString(), c.message);
        }
    }
    // This message carries the full path and not the bare file name. Only its beginning is
    // compared; the text after the path is left open.
    const QString missing = dir.filePath(QStringLiteral("missing.csv"));
    try {
        CsvRowStream::openRowsBeforeLegends(missing, CsvRows::r01Types());
        ADD_FAILURE() << "opened a missing file";
    } catch (const report::ReportError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Cannot read the CSV file ") + missing)) << error.what();
    }
}

// The version 8 rows name GTA twice, as their statement does; a header repeats a name only as
// often as the expected columns do, whatever the version, and the legends never.
TEST_F(CsvRowStreamTest, AColumnNamedTwiceIsReadOnlyWhereTheRowsNameItTwice)
{
    const QStringList version8 = r01::R01ReceivingStatements::columnNames(r01::R01Version::V8);
    const QStringList version6 = r01::R01ReceivingStatements::columnNames(r01::R01Version::V6);
    // The cases below rest on these two counts: the same header is accepted with the version 8
    // names and refused with those of version 6.
    ASSERT_EQ(version8.count(QStringLiteral("GTA")), 2);
    ASSERT_EQ(version6.count(QStringLiteral("GTA")), 1);
    const QByteArray twoPermits = "GTA,SIGLA,GTA\r\n482113,UE,482113\r\n";
    const std::unique_ptr<CsvRowStream> read =
        CsvRowStream::openRowsBeforeLegends(write(twoPermits), CsvRows::r01Types(), version8);
    expectSameRows(rowsOf(*read), {{QVariant("482113"), QVariant("UE"), QVariant("482113")}}, "version 8");

    const struct {
        QByteArray text;
        QStringList expected;
        const char* message;
    } refused[] = {
        {twoPermits, version6,
         "CSV rows.csv: the header line names column GTA twice (columns 1 and 3), the rows have it once"},
        {"GTA,GTA,GTA\r\n1,1,1\r\n", version8, "names column GTA 3 times (columns 1, 2 and 3), the rows have it twice"},
        {"GTA,SIGLA,GTA,SIGLA\r\n1,UE,1,CN\r\n", version8,
         "names column SIGLA twice (columns 2 and 4), the rows have it once"},
    };
    for (const auto& c : refused) {
        try {
            CsvRowStream::openRowsBeforeLegends(write(c.text), CsvRows::r01Types(), c.expected);
            ADD_FAILURE() << "opened " << c.text.constData();
        } catch (const report::ReportError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(c.message))) << error.what();
        }
    }
    try {
        // The legends are read without a list of expected columns, so a repeated name is refused
        // here whatever the rows may do.
        CsvLegends::fromText(QStringLiteral("legends.csv"),
                             QStringLiteral("# Habilitações\nPRIORIDADE,SIGLA,DESCRICAO,SIGLA\n1,UE,União,CN\n"
                                            "# Motivos de Desclassificação\nMOTIVO,DESCRICAO,QTDE\n"));
        ADD_FAILURE() << "read legends that name SIGLA twice";
    } catch (const report::ReportError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("names column SIGLA twice (columns 2 and 4)")))
            << error.what();
    }
}

TEST_F(CsvRowStreamTest, AFieldOfAMegabyteIsReadWhole)
{
    // The field comes once in quotes and once bare, as both forms must be read to their end. Each
    // character is a single byte, so the length in characters can be compared with the length in
    // bytes. The 2.0 shows that reading goes on at the right comma after the long field.
    const QByteArray megabyte(1024 * 1024, 'x');
    auto stream = open("GTA,QTDE\r\n\"" + megabyte + "\",1\r\n" + megabyte + ",2\r\n");
    const QList<QVariantList> rows = rowsOf(*stream);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).at(0).toString().size(), megabyte.size());
    EXPECT_EQ(rows.at(1).at(0).toString().size(), megabyte.size());
    EXPECT_EQ(rows.at(1).at(1), QVariant(2.0));
}

} // namespace
