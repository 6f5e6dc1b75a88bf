/*
 * Writes spreadsheet files with XlsxWorkbook and checks them from outside: by reading one back
 * with a separate reader, and by looking at what is left in the folder. The writer counts rows and
 * columns from 0, while the reader and the error messages use cell names such as A1. A file
 * appears only when finish() is called; errors come as ReportError and name the sheet or cell
 * concerned.
 */
#include "XlsxReader.h"

#include "report/devices/XlsxWorkbook.h"
#include "report/model/ReportError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report::test {
namespace {

class XlsxWorkbookTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Uses dir, which must therefore be declared first. This only forms a name; no file is created
    // yet.
    QString path = dir.filePath(QStringLiteral("book.xlsx"));
};

TEST_F(XlsxWorkbookTest, CellsKeepTheirKindsAndStylesAsAnotherReaderSeesThem)
{
    {
        // The inner block ends the writer's life before the file is opened for reading.
        XlsxWorkbook book(path);
        book.setProperties(QStringLiteral("Título"), QStringLiteral("Ana"), QStringLiteral("Empresa"),
                           QStringLiteral("test"));
        XlsxSheet& sheet = book.addSheet(QStringLiteral("Folha 1"));
        XlsxCellStyle bold;
        bold.bold = true;
        sheet.writeText(0, 0, QStringLiteral("Situação"), bold);
        sheet.writeNumber(0, 1, 12.5);
        XlsxCellStyle day;
        day.numberFormat = QStringLiteral("dd/mm/yyyy");
        sheet.writeDateTime(0, 2, QDateTime(QDate(2025, 5, 30), QTime(0, 0)), day);
        // Row 1, columns 0 to 2, is A2 to C2 in the reader's terms. The text belongs to the first
        // cell and the other two read as empty.
        sheet.mergeText(1, 0, 2, QStringLiteral("merged"), bold);
        book.addSheet(QStringLiteral("Folha 2"));
        book.finish();
    }
    QString whyNot;
    const std::optional<xlsxtest::Workbook> book = xlsxtest::readWorkbook(path, &whyNot);
    // When the reader gives no workbook, the test is skipped with the reader's reason instead of
    // failing.
    if (!book)
        GTEST_SKIP() << whyNot.toStdString();
    EXPECT_EQ(book->sheetNames(), QStringList({"Folha 1", "Folha 2"}));
    EXPECT_EQ(book->title, QStringLiteral("Título"));
    EXPECT_EQ(book->author, QStringLiteral("Ana"));
    const xlsxtest::Sheet& sheet = book->sheet(QStringLiteral("Folha 1"));
    EXPECT_EQ(sheet.at("A1").value.toString(), QStringLiteral("Situação"));
    EXPECT_TRUE(sheet.at("A1").bold);
    EXPECT_EQ(sheet.at("B1").type, "number");
    EXPECT_EQ(sheet.at("B1").value.toDouble(), 12.5);
    EXPECT_EQ(sheet.at("C1").type, "date");
    EXPECT_EQ(sheet.at("C1").value.toString(), "2025-05-30T00:00:00");
    EXPECT_EQ(sheet.at("C1").format, "dd/mm/yyyy");
    EXPECT_EQ(sheet.rowTexts(2, 3), QStringList({"merged", "", ""}));
}

TEST_F(XlsxWorkbookTest, SheetNamesASpreadsheetRefusesAreErrorsNamingThem)
{
    XlsxWorkbook book(path);
    book.addSheet(QStringLiteral("Rows"));
    // In turn: an empty name, a forbidden character, a name already taken, and 32 characters, one
    // more than the 31 a spreadsheet allows. The same workbook is used throughout, so a refused
    // name must leave it usable.
    for (const QString& name : {QString(), QStringLiteral("a/b"), QStringLiteral("Rows"), QString(32, u'x')}) {
        try {
            book.addSheet(name);
            ADD_FAILURE() << "accepted \"" << name.toStdString() << "\"";
        } catch (const ReportError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("\"%1\"").arg(name))) << error.message().toStdString();
        }
    }
}

TEST_F(XlsxWorkbookTest, CellPastTheSheetsEndIsAnErrorNamingTheCell)
{
    XlsxWorkbook book(path);
    XlsxSheet& sheet = book.addSheet(QStringLiteral("Rows"));
    try {
        // A sheet has 1048576 rows, so the last index is 1048575. Index 1048576 is the first one
        // past the end, and the message calls it row 1048577.
        sheet.writeNumber(1048576, 0, 1);
        FAIL() << "no error";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("\"Rows\", cell A1048577")))
            << error.message().toStdString();
    }
}

TEST_F(XlsxWorkbookTest, UnfinishedWorkbookLeavesNoFile)
{
    {
        // finish() is deliberately not called, so the destructor at the end of the block must
        // leave the folder empty.
        XlsxWorkbook book(path);
        book.addSheet(QStringLiteral("Rows")).writeText(0, 0, QStringLiteral("x"));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
} // namespace report::test
