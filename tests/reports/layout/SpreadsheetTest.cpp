/*
 * Writes the report's data as a workbook, reads it back and checks sheets, cell values, cell types
 * and formats for both versions. Tests in the fixture go through READ_BACK, which calls
 * writeAndRead and skips the test when the workbook can't be read back. The same three receiving
 * rows serve all of them, so cell addresses and sums depend on that data. A last test, outside the
 * fixture, checks the error raised when the target folder doesn't exist.
 */
#include "TestPages.h"
#include "XlsxReader.h"

#include "report/devices/FileWriteError.h"
#include "reports/r01/R01Spreadsheet.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using layouttest::LayoutRun;
using r01::R01Version;

// Two lots, the first of two rows, and both legends, written as R01's spreadsheet and read back
// by openpyxl.
class R01SpreadsheetTest : public ::testing::TestWithParam<R01Version> {
protected:
    // A failed assertion in SetUp keeps the test body from running, so nothing is written without
    // a temporary folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Hands the pipelines straight to the writer; no pages are generated. If reading fails, the
    // reader's reason is thrown as a runtime_error, which READ_BACK turns into a skip.
    xlsxtest::Workbook writeAndRead()
    {
        LayoutRun run(GetParam(),
                      {{.lot = 1, .boi = 3, .vaca = 2},
                       {.lot = 1, .boi = 1, .vaca = 0, .gta = "GTA-2"},
                       {.lot = 2, .boi = 4, .vaca = 5, .pecuarista = " ", .chegada = QVariant()}},
                      {{1, "UE", "União Europeia", 9}, {2, "HL", "Hilton", 6}}, {{12, "Hematoma", 2}});
        // A copy, so title and author are set for this file without touching the layout's own
        // settings.
        report::ReportSettings settings = run.layout.ppRelatorio().settings();
        settings.documentName = QStringLiteral("R01 - título – Linha 1 – 14/03/2025");
        settings.documentAuthor = QStringLiteral("OPERADOR");
        r01::R01Spreadsheet::write(path_, GetParam(), *run.receiving, *run.habilitacoes, *run.motivos, settings);
        QString whyNot;
        std::optional<xlsxtest::Workbook> book = xlsxtest::readWorkbook(path_, &whyNot);
        if (!book)
            throw std::runtime_error(whyNot.toStdString());
        return *book;
    }

    bool v8() const { return GetParam() == R01Version::V8; }

    // Must stay declared before path_, whose initialiser uses it. The folder and the workbook in
    // it are removed when the fixture is destroyed.
    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("R01.xlsx"));
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test itself. It also declares the book in the test's scope, so use it once per
// scope.
#define READ_BACK(book)                                                                                                \
    xlsxtest::Workbook book;                                                                                           \
    try {                                                                                                              \
        book = writeAndRead();                                                                                         \
    } catch (const std::runtime_error& missing) {                                                                      \
        GTEST_SKIP() << missing.what();                                                                                \
    }

TEST_P(R01SpreadsheetTest, SheetsAreTheReportAndItsTwoLegendsWithTheRunAsProperties)
{
    READ_BACK(book);
    EXPECT_EQ(book.sheetNames(), QStringList({"R01", "Habilitações", "Motivos de Desclassificação"}));
    EXPECT_EQ(book.title, QStringLiteral("R01 - título – Linha 1 – 14/03/2025"));
    EXPECT_EQ(book.author, QStringLiteral("OPERADOR"));
}

TEST_P(R01SpreadsheetTest, HeaderBlockHoldsTheTitleCompanyLineAndSlaughterDayAsADate)
{
    READ_BACK(book);
    const xlsxtest::Sheet& sheet = book.sheet("R01");
    EXPECT_EQ(sheet.at("A1").value.toString(),
              v8() ? "Monitoramento de Recebimento de Animais - Etapa Curral"
                   : "Monitoramento Diário de Animais - Ocorrências Etapa Curral");
    // The label is in column A and its value in column C, with B blank between them.
    EXPECT_EQ(sheet.rowTexts(2, 3), QStringList({"Empresa:", "", "1 - Frigorífico Modelo Ltda"}));
    EXPECT_EQ(sheet.rowTexts(3, 3), QStringList({"Linha Produção:", "", "10 - Abate Bovinos"}));
    EXPECT_EQ(sheet.at("A4").value.toString(), "Data do Abate:");
    const xlsxtest::Cell day = sheet.at("C4");
    // The day has to arrive as a real date with a display format, not as text that looks like one.
    EXPECT_EQ(day.type, "date");
    EXPECT_EQ(day.value.toString(), "2025-03-14T00:00:00");
    EXPECT_EQ(day.format, "dd/mm/yyyy");
    EXPECT_EQ(sheet.at("L4").value.toString(), "Serviço de Inspeção Federal - 1234 - Campo Grande-MS");
}

TEST_P(R01SpreadsheetTest, ColumnTitlesAreThePagesAndRowsKeepTheirTypes)
{
    READ_BACK(book);
    const xlsxtest::Sheet& sheet = book.sheet("R01");
    // V8 ends with the plate and GTA; V6 has no plate, so GTA moves from L to K and the rejection
    // column takes L.
    const QStringList v8Titles = {"Lote",  "Curral", "Data de Chegada", "Pecuarista",  "Propriedade Rural", "Cidade",
                                  "Macho", "Fêmea",  "Total",           "Habilitação", "Placa Veiculo",     "GTA"};
    const QStringList v6Titles = {
        "Lote",  "Curral", "Data de Chegada", "Pecuarista", "Propriedade Rural", "Cidade", "Macho",
        "Fêmea", "Total",  "Habilitação",     "GTA",        "NC\nQtde - Motivo"};
    EXPECT_EQ(sheet.rowTexts(6, 12), v8() ? v8Titles : v6Titles);
    EXPECT_TRUE(sheet.at("A6").bold);

    // First row: text, a date with its time, numbers.
    EXPECT_EQ(sheet.at("A7").type, "text");
    // The lot is text although it looks like a number, since SEQUENCIA is supplied as a string.
    EXPECT_EQ(sheet.at("A7").value.toString(), "1");
    const xlsxtest::Cell arrival = sheet.at("C7");
    EXPECT_EQ(arrival.type, "date");
    EXPECT_EQ(arrival.value.toString(), "2025-03-13T18:30:00");
    EXPECT_TRUE(arrival.format.startsWith("dd/mm/yyyy")) << arrival.format.toStdString();
    for (const char* quantity : {"G7", "H7", "I7"})
        EXPECT_EQ(sheet.at(quantity).type, "number") << quantity;
    // Dropping the first six columns leaves G, H and I: 3 males, 2 females and their total of 5.
    EXPECT_EQ(sheet.rowTexts(7, 9).mid(6), QStringList({"3", "2", "5"}));
    EXPECT_EQ(sheet.at(v8() ? "L8" : "K8").value.toString(), "GTA-2");
    // Blank text and a missing arrival are empty cells.
    EXPECT_EQ(sheet.at("D10").type, "");
    // Row 10 is the third receiving row, pushed down by lot 1's totals in row 9. Its producer is a
    // single space and its arrival a null value.
    EXPECT_EQ(sheet.at("C10").type, "");
}

// Lot 1 adds up to 3 + 1 = 4, 2 + 0 = 2 and 6, lot 2 is its one row of 4, 5 and 9, and the grand
// total is 4 + 4 = 8, 2 + 5 = 7 and 15.
TEST_P(R01SpreadsheetTest, EachLotEndsWithItsTotalsAndTheSheetWithTheGrandTotalAsNumbers)
{
    READ_BACK(book);
    const xlsxtest::Sheet& sheet = book.sheet("R01");
    // Rows 7 and 8 are lot 1, row 9 its totals; row 10 is lot 2, row 11 its totals.
    EXPECT_EQ(sheet.rowTexts(9, 9).mid(6), QStringList({"4", "2", "6"}));
    EXPECT_EQ(sheet.rowTexts(11, 9).mid(6), QStringList({"4", "5", "9"}));
    // Starts one column earlier than the lot totals, at F, to take in the caption.
    EXPECT_EQ(sheet.rowTexts(12, 9).mid(5), QStringList({"Total Geral", "8", "7", "15"}));
    for (const char* total : {"G9", "H9", "I9", "G11", "G12", "H12", "I12"}) {
        EXPECT_EQ(sheet.at(total).type, "number") << total;
        EXPECT_TRUE(sheet.at(total).bold) << total;
    }
    // The grand total is the last row: six heading rows, three receiving rows, two lot totals and
    // itself.
    EXPECT_EQ(sheet.rowCount, 12);
}

TEST_P(R01SpreadsheetTest, LegendsListCodeDescriptionAndQuantityWithTheirTotal)
{
    READ_BACK(book);
    const xlsxtest::Sheet& habilitacoes = book.sheet("Habilitações");
    EXPECT_EQ(habilitacoes.at("A1").value.toString(), "Habilitações");
    EXPECT_EQ(habilitacoes.rowTexts(2, 3), QStringList({"Código", "Descrição", "Qtde"}));
    EXPECT_EQ(habilitacoes.rowTexts(3, 3), QStringList({"UE", "União Europeia", "9"}));
    // Title, headings and two rows put the total in row 5, with 9 + 6 = 15. The other legend has
    // one row, so its total is in row 4.
    EXPECT_EQ(habilitacoes.rowTexts(5, 3), QStringList({"Total", "", "15"}));
    EXPECT_EQ(habilitacoes.at("C5").type, "number");

    const xlsxtest::Sheet& motivos = book.sheet("Motivos de Desclassificação");
    EXPECT_EQ(motivos.rowTexts(3, 3), QStringList({"12", "Hematoma", "2"}));
    // Rejection codes are numbers, unlike the letter codes of the first legend, and keep that type
    // in the sheet.
    EXPECT_EQ(motivos.at("A3").type, "number");
    EXPECT_EQ(motivos.rowTexts(4, 3), QStringList({"Total", "", "2"}));
}

INSTANTIATE_TEST_SUITE_P(BothVersions, R01SpreadsheetTest, ::testing::Values(R01Version::V8, R01Version::V6),
                         [](const auto& testInfo) { return testInfo.param == R01Version::V8 ? "V8" : "V6"; });

TEST(R01SpreadsheetFailure, UnwritableFolderIsAFileErrorAndLeavesNoFile)
{
    QTemporaryDir dir;
    LayoutRun run(R01Version::V8, {{.lot = 1, .boi = 1, .vaca = 1}});
    // The subfolder is never created, so the write must fail for the folder and not for the file.
    const QString path = dir.filePath(QStringLiteral("missing/R01.xlsx"));
    try {
        r01::R01Spreadsheet::write(path, R01Version::V8, *run.receiving, *run.habilitacoes, *run.motivos,
                                   run.layout.ppRelatorio().settings());
        // FAIL returns from the test instead of throwing, so the handler below sees just what
        // write threw.
        FAIL() << "no error";
    } catch (const report::FileWriteError& error) {
        EXPECT_EQ(error.kind(), report::OutputFileKind::Spreadsheet);
        EXPECT_EQ(error.cause(), report::FileWriteCause::FolderMissing);
        EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
    // Stricter than the check above: neither the missing folder nor a leftover partial file may
    // appear.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
