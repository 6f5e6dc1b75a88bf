// r01 pdf reads its rows as the pages are made: the whole file still makes the report, and a
// bad row found late, after pages were written, fails the run and keeps the earlier PDF.
#include "DemoTestDatabase.h"
#include "ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using demotest::runTool;
using demotest::ToolRun;

// 240 rows make 60 full lots of 4. The short row below spells out 480240, which is 480000 + kRows,
// by hand and must follow a change here.
constexpr int kRows = 240;
const QByteArray kEarlierOutput = "an earlier PDF that a failed run must not touch";

// kRows receiving rows of version 8 in lots of 4 with 1 + row % 5 animals each; the last
// row's cattle-raiser and quantity of males are given.
QByteArray receivingRows(const QByteArray& lastRaiser, const QByteArray& lastMales)
{
    // 23 columns, with GTA named at 1 and again at 17; each data row must give its fields in this
    // order.
    QByteArray text =
        "GTA,EMPRESA,CODIGO_EMPRESA,LINHA_PRODUCAO,P_DATA_ABATE,SEQUENCIA_QUEBRA,SEQUENCIA,CURRAL,"
        "DATA_CHEGADA,PECUARISTA,PROPRIEDADE,CIDADE,QUANTIDADE_BOI,QUANTIDADE_VACA,QUANTIDADE_TOTAL,SIGLA,"
        "GTA,QTDE_MOTIVO_NC,USUARIO,INDICE_SEQUENCIA,SIF,PRIORIDADE,PLACA_CAMINHAO\r\n";
    for (int row = 1; row <= kRows; ++row) {
        const bool last = row == kRows;
        // The same text fills QUANTIDADE_BOI and QUANTIDADE_TOTAL, with 0 cows between them, so a
        // row's total agrees with its parts. Row 7 gives 1 + 7 % 5 = 3.
        const QByteArray males = last ? lastMales : QByteArray::number(1 + row % 5);
        text += QByteArray::number(480000 + row)
            + ",1 - Frigorífico Modelo Ltda,1,10 - Abate Bovinos,"
              "2025-03-14 00:00:00,"
            + QByteArray::number(1 + (row - 1) / 4) + "," + QByteArray::number(row) + ",C" + QByteArray::number(row)
            + ",2025-03-13 18:30:00," + (last ? lastRaiser : "Pecuarista " + QByteArray::number(row))
            + ",Fazenda Boa Vista,Campo Grande-MS," + males + ",0," + males + ",UE," + QByteArray::number(480000 + row)
            + ",,OPERADOR," + QByteArray::number(row)
            + ",Serviço de Inspeção Federal - 1234 - Campo Grande-MS,1,ABC1234-MS\r\n";
    }
    return text;
}

// Swaps the last line of rows for line, which must bring its own line end. rows must hold at least
// two lines and end in \r\n.
QByteArray withLastLine(QByteArray rows, const QByteArray& line)
{
    // With the final \r\n gone, lastIndexOf finds the one that closes the line before, and the + 2
    // keeps it. Without the chop it would find the final one and nothing would be cut.
    rows.chop(2);
    rows.truncate(rows.lastIndexOf("\r\n") + 2);
    return rows + line;
}

class PdfCommandStreamingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        demotest::ensureApplication();
        ASSERT_TRUE(folder.isValid());
    }

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Replaces any earlier content; the file is closed on return, before the tool reads it. A
    // failed assertion ends only this helper, not the test that called it.
    void write(const char* name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    QTemporaryDir folder;
};

TEST_F(PdfCommandStreamingTest, EveryRowUpToTheLegendsMakesThePages)
{
    // The rows carry only UE, so finding União Europeia in the PDF shows that the legends were
    // read. The 720 differs from the expected grand total, so it cannot pass for it.
    const QByteArray legends = "# Habilitações\r\nPRIORIDADE,SIGLA,DESCRICAO,QTDE\r\n1,UE,União Europeia,720\r\n"
                               "# Motivos de Desclassificação\r\nMOTIVO,DESCRICAO,QTDE\r\n";
    write("rows.csv", receivingRows("Último Pecuarista", "5") + legends);
    const ToolRun run = runTool({"pdf", "--version", "8", "--rows", path("rows.csv"), "--legends", path("rows.csv"),
                                 "--user", "MARIA", "--out", path("out.pdf")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.out).startsWith(QStringLiteral("out.pdf: "))) << run.out.toStdString();

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path("out.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The word boundary keeps Pecuarista 10 or Pecuarista 100 from passing for the first row.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\bPecuarista 1\\b"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Último Pecuarista")));
    EXPECT_TRUE(text.contains(QStringLiteral("União Europeia")));
    EXPECT_TRUE(text.contains(QStringLiteral("MARIA")));
    EXPECT_FALSE(text.contains(QStringLiteral("OPERADOR")));
    // The grand total counts every row: 1 + row % 5 animals, the last row's 5 given.
    int total = 0;
    // Rows 1 to 239 give 719 and the last row 5, so 724. Every row has at least one animal, so a
    // row left out would lower the total.
    for (int row = 1; row < kRows; ++row)
        total += 1 + row % 5;
    total += 5;
    EXPECT_TRUE(text.contains(QString::number(total))) << "no grand total " << total;
}

TEST_F(PdfCommandStreamingTest, ABadLastRowFailsTheRunAndKeepsTheEarlierFile)
{
    const struct {
        const char* what;
        QByteArray rows;
        QString message;
    } cases[] = {
        {"text quantity", receivingRows("Último Pecuarista", "dez"),
         QStringLiteral("rows.csv, row %1, column QUANTIDADE_BOI: expected a number written with '.', found \"dez\"")
             .arg(kRows)},
        {"short row", withLastLine(receivingRows("Último Pecuarista", "1"), "480240,Último Pecuarista\r\n"),
         QStringLiteral("rows.csv, line %1: 2 fields, expected 23").arg(kRows + 1)},
    };
    for (const auto& c : cases) {
        write("rows.csv", c.rows);
        write("out.pdf", kEarlierOutput);
        const ToolRun run = runTool({"pdf", "--version", "8", "--rows", path("rows.csv"), "--out", path("out.pdf")});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_FALSE(run.crashed) << c.what;
        EXPECT_TRUE(run.errorIsOneLine()) << run.err.toStdString();
        EXPECT_TRUE(run.errorLine().contains(c.message)) << c.what << ": " << run.err.toStdString();
        QFile out(path("out.pdf"));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_EQ(out.readAll(), kEarlierOutput) << c.what;
        // Hidden files count too, so a temporary file with a leading dot would show. The list
        // comes sorted by name, which the expected order relies on.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("out.pdf"), QStringLiteral("rows.csv")}))
            << c.what << ": the unfinished file is left behind";
    }
}

} // namespace
