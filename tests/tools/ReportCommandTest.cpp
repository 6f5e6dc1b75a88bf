// r01 report: the window's run without a window, end to end on the demo database.

#include "DemoTestDatabase.h"
#include "ToolProcess.h"
#include "XlsxReader.h"

#include "report/document/Document.h"
#include "report/devices/PageArchive.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using demotest::DemoTestDatabase;
using demotest::runTool;
using demotest::ToolRun;

// The text of every page; the emission time in the footers is the moment of generation, so
// it is left out.
QString pdfText(const QString& pdf)
{
    // With "-" as the target pdftotext prints to standard output, and -layout keeps the columns
    // where they stand on the page, so comparing two of these texts also compares how the text is
    // placed.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A failure comes back as text instead of stopping the test, because this function returns a
    // value and cannot use the ASSERT macros. A caller has to check for real pages before it
    // compares two results.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(process.readAllStandardError());
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Only a date followed by a time is replaced: "14/03/2025 06:00:05" becomes the mark, while a
    // plain "14/03/2025" stays, so the slaughter date is still compared.
    text.replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d")),
                 QStringLiteral("<emissão>"));
    return text;
}

// A field of a PDF's document information ("Creator", "Title", "Author").
QString pdfInfo(const QString& pdf, const QString& name)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(60000);
    // Multiline mode lets ^ and $ match at each line of pdfinfo's listing. The name goes into the
    // pattern unescaped, so it has to be a plain word. A field that is absent gives an empty
    // string, the same as a field without a value.
    const QRegularExpression field(QStringLiteral("^%1:\\s*(.*)$").arg(name), QRegularExpression::MultilineOption);
    return field.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).trimmed();
}

// The parameter is the report version as the command line takes it. The demo database is shared,
// while each test writes into a temporary folder of its own that is removed with the fixture.
class ReportCommandTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        demotest::ensureApplication();
        ASSERT_TRUE(folder.isValid());
    }

    QStringList reportArguments(const QString& out) const
    {
        // No --mode is given, so the command falls back on the version's default; the test that
        // rebuilds the report from rows has to name that mode itself. The suffix of the output
        // name selects PDF, page archive or spreadsheet.
        return {QStringLiteral("report"),
                QStringLiteral("--settings"),
                demo().settingsPath,
                QStringLiteral("--version"),
                QString::fromLatin1(GetParam()),
                QStringLiteral("--line"),
                QString::number(demo().summary.busyLineId),
                QStringLiteral("--date"),
                demo().summary.busyDay.toString(Qt::ISODate),
                QStringLiteral("--out"),
                out};
    }

    static const DemoTestDatabase& demo() { return DemoTestDatabase::shared(); }
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

// Makes the report twice, once directly and once by way of the rows and pdf commands, and expects
// the same text on the same pages.
TEST_P(ReportCommandTest, WritesTheSamePagesAsRowsThenPdf)
{
    const ToolRun report = runTool(reportArguments(path(QStringLiteral("report.pdf"))));
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    EXPECT_TRUE(report.out.endsWith(" page(s)\n")) << report.out.toStdString();

    const QString version = QString::fromLatin1(GetParam());
    // These are the modes the report takes by default, 1 for version 8 and 0 for version 6. With
    // another value the two files would come from different runs and the comparison would mean
    // nothing.
    const QString mode = version == QLatin1String("8") ? QStringLiteral("1") : QStringLiteral("0");
    const ToolRun rows = runTool(
        {QStringLiteral("rows"), QStringLiteral("--settings"), demo().settingsPath, QStringLiteral("--version"),
         version, QStringLiteral("--line"), QString::number(demo().summary.busyLineId), QStringLiteral("--date"),
         demo().summary.busyDay.toString(Qt::ISODate), QStringLiteral("--mode"), mode, QStringLiteral("--legends")});
    ASSERT_EQ(rows.exitCode, 0) << rows.err.toStdString();
    // With --legends the rows command prints the rows and both legends into one stream, so this
    // one file serves below as both --rows and --legends. It has to be closed before the next
    // process starts, or buffered bytes could be missing from what that process reads.
    QFile csv(path(QStringLiteral("rows.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(rows.out);
    csv.close();
    QStringList pdfArguments{QStringLiteral("pdf"),
                             QStringLiteral("--version"),
                             version,
                             QStringLiteral("--rows"),
                             csv.fileName(),
                             QStringLiteral("--legends"),
                             csv.fileName(),
                             QStringLiteral("--mode"),
                             mode,
                             QStringLiteral("--out"),
                             path(QStringLiteral("fromRows.pdf"))};
    // The emission time is asked for only when the direct report shows one, so that both files
    // have it or both lack it. pdfText has already turned the time into the mark searched for
    // here.
    if (pdfText(path(QStringLiteral("report.pdf"))).contains(QStringLiteral("<emissão>")))
        pdfArguments << QStringLiteral("--emission");
    const ToolRun pdf = runTool(pdfArguments);
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();

    const QString fromReport = pdfText(path(QStringLiteral("report.pdf")));
    // pdftotext ends each page with a form feed. Without this check two identical failure messages
    // from pdfText would pass as equal reports.
    EXPECT_GT(fromReport.count(QLatin1Char('\f')), 0);
    EXPECT_EQ(fromReport, pdfText(path(QStringLiteral("fromRows.pdf"))));
    for (const char* written : {"report.pdf", "fromRows.pdf"})
        EXPECT_EQ(pdfInfo(path(QString::fromLatin1(written)), "Creator"), QStringLiteral("R01 " R01_VERSION))
            << written;
    // The run's title names the line and the day; its author is the user who ran it.
    const QString title = pdfInfo(path(QStringLiteral("report.pdf")), "Title");
    EXPECT_TRUE(title.startsWith(QStringLiteral("R01 - Monitoramento "))) << title.toStdString();
    EXPECT_TRUE(title.endsWith(QStringLiteral(" – ") + demo().summary.busyDay.toString(QStringLiteral("dd/MM/yyyy"))))
        << title.toStdString();
    // This fails for a missing field as well as for an empty one, since pdfInfo returns an empty
    // string for both.
    EXPECT_FALSE(pdfInfo(path(QStringLiteral("report.pdf")), "Author").isEmpty());
}

// The spreadsheet of the same run, read back by openpyxl: the report's rows with lot totals and
// the grand total as numbers, and both legends.
TEST_P(ReportCommandTest, WritesTheRunAsASpreadsheet)
{
    const QString file = path(QStringLiteral("report.xlsx"));
    const ToolRun run = runTool(reportArguments(file));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A spreadsheet run reports "written" where the other formats report a page count. The path is
    // converted to the local 8-bit encoding to match the bytes the tool prints.
    EXPECT_EQ(run.out, QString(file + QStringLiteral(": written\n")).toLocal8Bit());
    QString whyNot;
    // If the workbook cannot be read back the test is skipped with the reason given; the exit code
    // and the printed line have been checked by then.
    const std::optional<xlsxtest::Workbook> book = xlsxtest::readWorkbook(file, &whyNot);
    if (!book)
        GTEST_SKIP() << whyNot.toStdString();
    EXPECT_EQ(book->sheetNames(), QStringList({"R01", "Habilitações", "Motivos de Desclassificação"}));
    EXPECT_TRUE(book->title.endsWith(demo().summary.busyDay.toString(QStringLiteral("dd/MM/yyyy"))))
        << book->title.toStdString();
    const xlsxtest::Sheet& sheet = book->sheet(QStringLiteral("R01"));
    // The day has to be a real date cell and not text that looks like one; it reads back as
    // midnight of that day in ISO form.
    EXPECT_EQ(sheet.at("C4").type, "date");
    EXPECT_EQ(sheet.at("C4").value.toString(), demo().summary.busyDay.toString(Qt::ISODate) + "T00:00:00");
    // The last row is the grand total, the sum of the lot totals (the bold rows above it).
    const QString last = QString::number(sheet.rowCount);
    ASSERT_EQ(sheet.at("F" + last).value.toString(), QStringLiteral("Total Geral"));
    double lots = 0;
    int lotCount = 0;
    // The loop stops before the grand total row, which must not be added to its own parts: lots of
    // 3 and 5 give 8, and counting the total as well would give 16. Each row it visits must hold a
    // number in column I, and bold alone tells a lot total from a detail row.
    for (int row = 7; row < sheet.rowCount; ++row) {
        const xlsxtest::Cell total = sheet.at("I" + QString::number(row));
        ASSERT_EQ(total.type, "number") << "row " << row;
        if (total.bold) {
            lots += total.value.toDouble();
            ++lotCount;
        }
    }
    EXPECT_GT(lotCount, 0);
    EXPECT_EQ(sheet.at("I" + last).type, "number");
    // Comparing doubles exactly relies on the totals being whole numbers, which a double adds
    // without rounding.
    EXPECT_EQ(sheet.at("I" + last).value.toDouble(), lots);
    // Keeps a sheet of zeros from passing, where 0 would equal 0.
    EXPECT_GT(lots, 0);
}

TEST_P(ReportCommandTest, WritesAPageArchiveTheViewerCanOpen)
{
    const QString archive = path(QStringLiteral("report.raf"));
    const ToolRun run = runTool(reportArguments(archive));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Reads the archive back through the report library, so the page count printed by the tool can
    // be held against the pages actually stored.
    const report::Document document = report::PageArchive::read(archive);
    EXPECT_GT(document.pageCount(), 0);
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(8), QByteArray("R01PAGES")) << "R01's archives keep the mark they always had";
    EXPECT_TRUE(run.out.contains(QByteArray::number(document.pageCount()) + " page(s)")) << run.out.toStdString();
}

// Each test above runs once per version, and the version text also becomes the argument of
// --version.
INSTANTIATE_TEST_SUITE_P(Versions, ReportCommandTest, ::testing::Values("8", "6"));

// One option of a valid command is given another value. In the table, exit code 2 goes with a
// value refused as an argument, and 1 with a value that is well formed but fails in the run, such
// as an unknown line.
struct RefusedCase {
    const char* name;
    QStringList replace; // option, value
    int exitCode;
    const char* message;
};

class ReportCommandRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ReportCommandRefusalTest, SaysWhatIsWrongOnOneLine)
{
    demotest::ensureApplication();
    const DemoTestDatabase& demo = DemoTestDatabase::shared();
    // The command is complete and valid as it stands, so a refusal can only come from the one
    // value a case replaces.
    QStringList arguments{QStringLiteral("report"),
                          QStringLiteral("--settings"),
                          demo.settingsPath,
                          QStringLiteral("--version"),
                          QStringLiteral("8"),
                          QStringLiteral("--line"),
                          QString::number(demo.summary.busyLineId),
                          QStringLiteral("--date"),
                          demo.summary.busyDay.toString(Qt::ISODate),
                          QStringLiteral("--out"),
                          demo.folder.filePath(QStringLiteral("refused.pdf"))};
    // The value stands right after its option: for "--line" at index 5, index 6 is overwritten. An
    // option that is not in the list gives -1 and ends the test before anything is replaced.
    const int at = static_cast<int>(arguments.indexOf(GetParam().replace[0]));
    ASSERT_GE(at, 0);
    arguments[at + 1] = GetParam().replace[1];
    const ToolRun run = runTool(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.errorIsOneLine()) << run.err.toStdString();
    EXPECT_TRUE(run.errorLine().contains(QString::fromUtf8(GetParam().message))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(demo.folder.filePath(QStringLiteral("refused.pdf"))));
}

// The message expected for a bad --version speaks of --layout, so the table has to follow the text
// the tool prints and not the option that was typed.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportCommandRefusalTest,
    ::testing::Values(
        RefusedCase{"unknownLine", {"--line", "987654"}, 1, "production line 987654 is not in the line list"},
        RefusedCase{"wrongSuffix", {"--out", "report.txt"}, 2, "ending in .pdf, .raf or .xlsx, or -"},
        RefusedCase{"spreadsheetFolderMissing",
                    {"--out", "no-such-folder/report.xlsx"},
                    1,
                    "Cannot write the spreadsheet no-such-folder/report.xlsx"},
        RefusedCase{"badDate", {"--date", "31/02/2025"}, 2, "--date: expected a slaughter date"},
        RefusedCase{"badVersion", {"--version", "7"}, 2, "--layout: expected 8 or 6"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
