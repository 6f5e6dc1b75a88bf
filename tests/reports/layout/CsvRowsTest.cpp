/*
 * Checks how CSV text becomes typed receiving rows and the two legend tables. CsvRows::fromText
 * reads a header and its rows, with r01Types() deciding which columns turn into numbers or
 * date-times; CsvLegends finds its two sections by the lines that name them, in a text or in a
 * file. One text can hold both parts: textBeforeLegends() cuts off the rows for CsvRows, while
 * CsvLegends reads what follows. Input that does not fit ends in a ReportError, and the tests look
 * for the part of its message that says where and what.
 */
#include "reports/r01/CsvLegends.h"
#include "reports/r01/CsvRows.h"

#include "report/model/ReportError.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using r01::CsvLegends;
using r01::CsvRows;

TEST(LayoutCsvRows, TypesTheR01NumberAndDateColumnsAndKeepsTheRestAsText)
{
    CsvRows rows = CsvRows::fromText("rows.csv",
                                     "SEQUENCIA_QUEBRA,SEQUENCIA,GTA,P_DATA_ABATE,DATA_CHEGADA,quantidade_boi,SIGLA\r\n"
                                     "12,12,\"000123, 000124\",2025-03-14 00:00:00,2025-03-13 18:30:00,25,\r\n",
                                     CsvRows::r01Types());
    ASSERT_EQ(rows.rowCount(), 1);
    rows.first();
    EXPECT_EQ(rows.value("SEQUENCIA_QUEBRA"), QVariant(12.0));
    EXPECT_EQ(rows.value("SEQUENCIA"), QVariant("12"));
    EXPECT_EQ(rows.value("GTA"), QVariant("000123, 000124"));
    EXPECT_EQ(rows.value("P_DATA_ABATE"), QVariant(QDateTime(QDate(2025, 3, 14), QTime(0, 0))));
    EXPECT_EQ(rows.value("DATA_CHEGADA"), QVariant(QDateTime(QDate(2025, 3, 13), QTime(18, 30))));
    // The header spells this name in small letters. Both the choice of type and the lookup by name
    // ignore case.
    EXPECT_EQ(rows.value("QUANTIDADE_BOI"), QVariant(25.0));
    // The line ends with a comma, so its last field is empty, and an empty field reads as null.
    EXPECT_TRUE(rows.value("SIGLA").isNull());
}

struct BadCsv {
    // Also becomes the name of the test once its spaces are underscores, so it must be unique and
    // hold only letters, digits and spaces.
    const char* what;
    const char* text;
    const char* message; // part of the error
};

class LayoutCsvRowsErrors : public ::testing::TestWithParam<BadCsv> {};

// The message need only contain the expected part, so a case can state as much of it as matters to
// that case.
TEST_P(LayoutCsvRowsErrors, NameWhereAndWhat)
{
    try {
        CsvRows::fromText("rows.csv", GetParam().text, CsvRows::r01Types());
        // FAIL returns from the test and throws no ReportError, so the handler below does not take
        // it for the expected error.
        FAIL() << "accepted " << GetParam().what;
    } catch (const report::ReportError& error) {
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().message))) << error.message().toStdString();
    }
}

// A comma always separates fields outside quotes, so "1,5" fails as two fields and not as a bad
// number. 2.5 is a valid number but no whole quantity, which gives another message than "dez". The
// field of 49 digits is quoted by its first 40 and its length. Column names are compared without
// case, so SIGLA and sigla count as one name given twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutCsvRowsErrors,
    ::testing::Values(
        BadCsv{"comma decimal", "QUANTIDADE_BOI\n1\n1,5\n", "rows.csv, line 3: 2 fields, expected 1"},
        BadCsv{"text number", "SIGLA,QUANTIDADE_VACA\nUE,1\nUE,dez\n",
               "rows.csv, row 2, column QUANTIDADE_VACA: expected a number written with '.', found \"dez\""},
        BadCsv{"huge quantity", "QUANTIDADE_TOTAL\n1e308\n",
               "row 1, column QUANTIDADE_TOTAL: expected a whole quantity from 0 to 1000000000, found \"1e308\""},
        BadCsv{"fractional quantity", "QTDE\n2.5\n", "expected a whole quantity from 0 to 1000000000, found \"2.5\""},
        BadCsv{"negative quantity", "QUANTIDADE_BOI\n-1\n", "expected a whole quantity"},
        BadCsv{"infinite number", "SEQUENCIA_QUEBRA\ninf\n", "expected a number written with '.', found \"inf\""},
        BadCsv{"control characters quoted escaped", "QTDE\n\"1\x1b[2J\"\n", "found \"1\\x1b[2J\""},
        BadCsv{"long field quoted as its start", "QTDE\n1234567890123456789012345678901234567890123456789\n",
               "found \"1234567890123456789012345678901234567890… (49 characters)\""},
        BadCsv{"local date", "DATA_CHEGADA\n13/03/2025 18:30\n",
               "rows.csv, row 1, column DATA_CHEGADA: expected a date-time as YYYY-MM-DD HH:MM:SS, found \"13/03/2025 "
               "18:30\""},
        BadCsv{"unclosed quote", "GTA\n\"123\n", "never closed"},
        BadCsv{"nothing", "", "expected a first line with the column names"},
        BadCsv{"empty column name", "GTA,,SIGLA\n1,2,3\n", "empty column name"},
        // The last of the two was read and the first silently dropped.
        BadCsv{"column named twice", "SIGLA,QTDE,sigla\nUE,1,CN\n",
               "CSV rows.csv: the header line names column SIGLA twice (columns 1 and 3), the rows have it once"},
        BadCsv{"column named three times", "QTDE,QTDE,QTDE\n1,2,3\n",
               "names column QTDE 3 times (columns 1, 2 and 3), the rows have it once"}),
    [](const auto& testInfo) {
        // GoogleTest takes only letters, digits and underscores in the name of a parameterised
        // test.
        QString name = QString::fromLatin1(testInfo.param.what);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

// Here the motives come first and the naming lines have no "# ". The blank line between the
// sections is no row, and the line break inside the quotes does not end the motive, so one motive
// and two habilitações are left.
TEST(LayoutCsvLegends, ReadsBothSectionsInEitherOrder)
{
    CsvLegends legends = CsvLegends::fromText("legends.csv",
                                              "Motivos de Desclassificação\r\n"
                                              "MOTIVO,DESCRICAO,QTDE\r\n"
                                              "12,\"Contusão\nleve\",3\r\n"
                                              "\r\n"
                                              "Habilitações\r\n"
                                              "PRIORIDADE,SIGLA,DESCRICAO,QTDE\r\n"
                                              "1,UE,União Europeia,10\r\n"
                                              "2,CN,China,5\r\n");
    EXPECT_EQ(legends.habilitacoes().rowCount(), 2);
    ASSERT_EQ(legends.motivos().rowCount(), 1);
    legends.motivos().first();
    // The legends have typed columns too: MOTIVO and QTDE are numbers, DESCRICAO is text.
    EXPECT_EQ(legends.motivos().value("MOTIVO"), QVariant(12.0));
    EXPECT_EQ(legends.motivos().value("DESCRICAO"), QVariant("Contusão\nleve"));
    legends.habilitacoes().first();
    EXPECT_EQ(legends.habilitacoes().value("QTDE"), QVariant(10.0));
}

// The words "# Habilitações" occur twice: first inside the quoted GTA of row 1, then as a line of
// their own. Only the second may start the section, for the legends reader as well as for the cut
// before it.
TEST(LayoutCsvLegends, ReadsTheLegendsThatFollowTheReceivingRowsOfRowsCommand)
{
    const QString text = "SEQUENCIA_QUEBRA,GTA\r\n"
                         "1,\"12\n# Habilitações\"\r\n"
                         "# Habilitações\r\n"
                         "PRIORIDADE,SIGLA,DESCRICAO,QTDE\r\n"
                         "1,UE,União Europeia,10\r\n"
                         "# Motivos de Desclassificação\r\n"
                         "MOTIVO,DESCRICAO,QTDE\r\n";
    CsvLegends legends = CsvLegends::fromText("rows.csv", text);
    EXPECT_EQ(legends.habilitacoes().rowCount(), 1);
    // This section has its header line and nothing after it, which makes a legend without rows and
    // no error.
    EXPECT_EQ(legends.motivos().rowCount(), 0);

    // A naming line inside a quoted field is the field's text.
    CsvRows rows = CsvRows::fromText("rows.csv", CsvLegends::textBeforeLegends(text), CsvRows::r01Types());
    ASSERT_EQ(rows.rowCount(), 1);
    rows.first();
    EXPECT_EQ(rows.value("GTA"), QVariant("12\n# Habilitações"));
    // Without a naming line there is nothing to cut, and the text comes back unchanged.
    EXPECT_EQ(CsvLegends::textBeforeLegends("A,B\r\n1,2\r\n"), "A,B\r\n1,2\r\n");
}

// From a file, a line at a time through one buffer: a row longer than the buffer, with a
// character of two bytes where a piece of it may end, and a last line without its line end.
TEST(LayoutCsvLegends, AFileReadsAsItsTextWithLinesLongerThanTheBuffer)
{
    // The long name is 40000 letters of one byte and three of U+00E7, which takes two bytes in
    // UTF-8, so the field alone is 40006 bytes long. The last line has no line end, and its motive
    // must still be read.
    const QString text = "SEQUENCIA_QUEBRA,PECUARISTA\r\n"
                         "1,"
        + QString(40000, QLatin1Char('a')) + QString(3, QChar(0x00E7))
        + "\r\n"
          "# Habilitações\r\n"
          "PRIORIDADE,SIGLA,DESCRICAO,QTDE\r\n"
          "1,UE,União Europeia,10\r\n"
          "# Motivos de Desclassificação\r\n"
          "MOTIVO,DESCRICAO,QTDE\r\n"
          "12,Contusão,3";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("rows.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Closing writes out what QFile still holds in its buffer; fromFile opens the file by name and
    // would otherwise miss the end of it.
    file.close();

    CsvLegends fromFile = CsvLegends::fromFile(file.fileName());
    CsvLegends fromText = CsvLegends::fromText("rows.csv", text);
    // The same checks run on both objects, so a reader that fails on its own shows up as well as
    // one that differs.
    for (CsvLegends* legends : {&fromFile, &fromText}) {
        ASSERT_EQ(legends->habilitacoes().rowCount(), 1);
        ASSERT_EQ(legends->motivos().rowCount(), 1);
        legends->habilitacoes().first();
        EXPECT_EQ(legends->habilitacoes().value("DESCRICAO"), QVariant("União Europeia"));
        legends->motivos().first();
        EXPECT_EQ(legends->motivos().value("DESCRICAO"), QVariant("Contusão"));
    }
}

// The second section is just its naming line at the end of the text, without even a header. It
// still has its three column names, so code that asks for them works on an empty legend.
TEST(LayoutCsvLegends, SectionWithoutLinesIsALegendWithoutRows)
{
    CsvLegends legends = CsvLegends::fromText("legends.csv",
                                              "Habilitações\nPRIORIDADE,SIGLA,DESCRICAO,QTDE\n"
                                              "1,UE,União Europeia,10\nMotivos de Desclassificação\n");
    EXPECT_EQ(legends.habilitacoes().rowCount(), 1);
    EXPECT_EQ(legends.motivos().rowCount(), 0);
    EXPECT_EQ(legends.motivos().columnNames(), QStringList({"MOTIVO", "DESCRICAO", "QTDE"}));
}

// Both sections must be there, each once. The cases are a missing second section, a text with no
// section, a section given again and a bad value inside a section, which is reported by its row
// and column as in the receiving rows.
TEST(LayoutCsvLegends, RefusesFilesThatAreNotTwoSections)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"Habilitações\nPRIORIDADE,SIGLA,DESCRICAO,QTDE\n", "expected a line \"# Motivos de Desclassificação\""},
        {"SIGLA,QTDE\nUE,1\n", "expected a line \"# Habilitações\""},
        {"Habilitações\nMotivos de Desclassificação\nHabilitações\n",
         "line 3: section \"Habilitações\" is given a second time"},
        {"Habilitações\nPRIORIDADE,QTDE\n1,x\nMotivos de Desclassificação\n", "row 1, column QTDE"},
    };
    for (const auto& bad : cases) {
        try {
            CsvLegends::fromText("legends.csv", QString::fromUtf8(bad.text));
            ADD_FAILURE() << "accepted " << bad.text;
        } catch (const report::ReportError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(bad.message))) << error.message().toStdString();
        }
    }
}

} // namespace
