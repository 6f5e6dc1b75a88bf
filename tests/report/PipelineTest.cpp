/*
 * Exercises two row sources that are read through the same cursor calls: one filled row by row,
 * the other parsed from CSV text. The table cases collect a whole source with rowsOf and compare
 * it with the expected columns and rows. The error cases feed malformed text and look for a
 * fragment of the message that tells the user where the text went wrong and what was expected.
 */
#include "report/pipeline/CsvPipeline.h"
#include "report/model/ReportError.h"

#include <gtest/gtest.h>

namespace report {
namespace {

// Rewinds with first(), so it works wherever the cursor stood, and leaves the cursor at the end. A
// source without rows gives an empty list, which the header-only case relies on.
QList<QVariantList> rowsOf(Pipeline& pipeline)
{
    QList<QVariantList> rows;
    for (pipeline.first(); !pipeline.eof(); pipeline.next()) {
        QVariantList row;
        for (int i = 0; i < pipeline.columnNames().size(); ++i)
            row.append(pipeline.value(i));
        rows.append(row);
    }
    return rows;
}

TEST(MemoryPipelineTest, ColumnsMatchWithoutRegardToCase)
{
    MemoryPipeline pipeline(QStringLiteral("p"), {QStringLiteral("PLACA_CAMINHAO"), QStringLiteral("Qtde")});
    pipeline.addRow({QStringLiteral("ABC1234"), 3});
    pipeline.first();
    EXPECT_EQ(pipeline.value(QStringLiteral("placa_caminhao")).toString(), QStringLiteral("ABC1234"));
    EXPECT_EQ(pipeline.value(QStringLiteral("QTDE")).toInt(), 3);
    EXPECT_EQ(pipeline.columnIndex(QStringLiteral("missing")), -1);
    EXPECT_THROW(pipeline.value(QStringLiteral("missing")), ReportError);
    // One next() passes the single row. Reading by index there gives an invalid QVariant, while an
    // unknown column name throws even on a valid row.
    pipeline.next();
    EXPECT_TRUE(pipeline.eof());
    EXPECT_FALSE(pipeline.value(0).isValid());
}

TEST(MemoryPipelineTest, RowOfTheWrongLengthIsRefused)
{
    MemoryPipeline pipeline(QStringLiteral("p"), {QStringLiteral("A"), QStringLiteral("B")});
    // One value for two columns throws before anything is stored, so the count stays 0.
    EXPECT_THROW(pipeline.addRow({1}), ReportError);
    EXPECT_EQ(pipeline.rowCount(), 0);
}

struct CsvCase {
    const char* name;
    const char* text;
    QStringList columns;
    QList<QVariantList> rows;
};

class CsvPipelineTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvPipelineTest, ReadsColumnsAndRows)
{
    CsvPipeline pipeline = CsvPipeline::fromText(QStringLiteral("t.csv"), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(pipeline.columnNames(), GetParam().columns);
    EXPECT_EQ(rowsOf(pipeline), GetParam().rows);
}

// Inside quotes a doubled quote stands for one, and commas and line breaks belong to the field. An
// empty field is expected as a null QVariant, not as empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvPipelineTest,
    ::testing::Values(CsvCase{"plain", "A,B\n1,2\n3,4\n", {"A", "B"}, {{"1", "2"}, {"3", "4"}}},
                      CsvCase{"crlf_no_final_newline", "A,B\r\n1,2", {"A", "B"}, {{"1", "2"}}},
                      CsvCase{
                          "quoted", "A,B\n\"x, \"\"y\"\"\",\"two\nlines\"\n", {"A", "B"}, {{"x, \"y\"", "two\nlines"}}},
                      CsvCase{"empty_is_null", "A,B\n,z\n", {"A", "B"}, {{QVariant(), "z"}}},
                      CsvCase{"utf8", "Habilitação\nFêmea\n", {"Habilitação"}, {{"Fêmea"}}},
                      CsvCase{"header_only", "A,B\n", {"A", "B"}, {}}),
    [](const ::testing::TestParamInfo<CsvCase>& testCase) { return std::string(testCase.param.name); });

TEST(CsvPipelineErrors, NameTheLineAndWhatWasExpected)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c : {Case{"A,B\n1,2\n3\n", "CSV t.csv, line 3: 1 fields, expected 2 (A, B)"},
                          Case{"A\n\"open\n", "the quoted field opened on line 2 is never closed"},
                          Case{"", "expected a first line with the column names"}}) {
        try {
            CsvPipeline::fromText(QStringLiteral("t.csv"), QString::fromUtf8(c.text));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ReportError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.expected))) << error.what();
        }
    }
}

} // namespace
} // namespace report
