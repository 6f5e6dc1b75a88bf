// End to end under Wine on a real X server: the Windows host program, in C, loads the 64-bit
// r01module.dll of a deployed folder exactly as the plant's host loads the 32-bit one, and a
// person drives the R01 windows with the keyboard.

#include "DemoTestDatabase.h"

#include "XlsxReader.h"

#include "xsupport/ImageRegion.h"
#include "xsupport/XProgram.h"
#include "xsupport/XvfbServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr auto kV8 = "Ex_F_RMonitoramentoDiarioRastreabilidadeV8";
constexpr auto kV6 = "Ex_F_RMonitoramentoDiarioRastreabilidadeV6";

// Wine shows the whole Linux file system as drive Z:.
QString windowsPath(const QString& path)
{
    return QStringLiteral("Z:") + QDir(path).absolutePath().replace(QLatin1Char('/'), QLatin1Char('\\'));
}

class WineEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        demotest::ensureApplication();
        if (!server.start())
            GTEST_SKIP() << server.error().toStdString();
        ASSERT_TRUE(folder.isValid());
        // The host's text is in its ANSI code page (Windows-1252): the database sits in a
        // folder whose name needs it.
        const QString accented = QDir(folder.path()).filePath(QStringLiteral("Relatórios"));
        ASSERT_TRUE(QDir().mkpath(accented));
        database = QDir(accented).filePath(QStringLiteral("host.db"));
        ASSERT_TRUE(QFile::copy(demo().hostPath, database));
        connection = folder.filePath(QStringLiteral("connection.txt"));
        QFile file(connection);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QString text = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=1\r\n")
                                 .arg(windowsPath(database), demo().userName, demo().password);
        file.write(text.toLatin1());
    }

    static const demotest::DemoTestDatabase& demo() { return demotest::DemoTestDatabase::shared(); }

    void startHost(const QStringList& calls)
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("R01_SETTINGS"), windowsPath(demo().settingsPath));
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        // Wine turns Windows file names into the Linux ones in the locale's character set,
        // which must be UTF-8 for the accented folder; C.UTF-8 exists on every Debian.
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // Qt's windows platform, not the xcb one the harness names for Linux programs.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("windows"));
        if (const QString prefix = qEnvironmentVariable("R01_WINEPREFIX"); !prefix.isEmpty())
            environment.insert(QStringLiteral("WINEPREFIX"), prefix);
        const QStringList arguments = QStringList{QStringLiteral(R01_WINDOWS_DEPLOY "/r01-winhost.exe"),
                                                  QStringLiteral("--connect"), windowsPath(connection)}
            + calls;
        started.start();
        ASSERT_TRUE(host.start(server, QStringLiteral(R01_WINE), arguments, environment)) << host.error().toStdString();
    }

    void expectHostEndsWell()
    {
        ASSERT_TRUE(host.waitForExit(120000)) << host.error().toStdString() << host.output().toStdString();
        EXPECT_EQ(host.exitCode(), 0) << host.output().toStdString();
        EXPECT_TRUE(host.output().contains(QStringLiteral("LibExit: ok"))) << host.output().toStdString();
        EXPECT_TRUE(host.output().contains(QStringLiteral("unloaded"))) << host.output().toStdString();
    }

    xtest::XvfbServer server;
    QTemporaryDir folder;
    QString database;
    QString connection;
    xtest::XProgram host;
    QElapsedTimer started;
};

TEST_F(WineEndToEndTest, TheHostPreviewsTheBusiestDayThenOpensVersionSixModeless)
{
    startHost({QStringLiteral("--report"), QLatin1String(kV8), QStringLiteral("--report"), QLatin1String(kV6),
               QStringLiteral("--modeless")});
    const QString window = server.waitForWindow(QStringLiteral("^R01 - Monitoramento de Recebimento"), 120000);
    ASSERT_FALSE(window.isEmpty()) << server.error().toStdString() << host.output().toStdString();
    std::cout << "[ wine ] version 8 window shown " << started.elapsed() << " ms after the host started\n";

    // The date as a person types it, separators included, over the whole preselected date.
    QStringList keys{QStringLiteral("Tab"), QStringLiteral("ctrl+a")};
    for (const QChar c : demo().summary.busyDay.toString(QStringLiteral("dd/MM/yyyy")))
        keys.append(c == QLatin1Char('/') ? QStringLiteral("slash") : QString(c));
    keys.append(QStringLiteral("alt+v"));
    ASSERT_TRUE(server.sendKeys(window, keys)) << server.error().toStdString();

    const QString preview = server.waitForWindow(QStringLiteral("^Visualiza"), 120000);
    ASSERT_FALSE(preview.isEmpty()) << server.error().toStdString() << host.output().toStdString();
    QThread::msleep(3000); // the first page is drawn once the window is mapped
    const QString screenshot = QDir(QStringLiteral(R01_TEST_OUTPUT_DIR)).filePath(QStringLiteral("wine-preview.png"));
    ASSERT_TRUE(server.screenshot(screenshot)) << server.error().toStdString();
    const xtest::ImageRegion page = xtest::ImageRegion::inspectMiddle(screenshot, server.screenSize());
    EXPECT_TRUE(page.hasContent(0.01)) << page.describe().toStdString() << " in " << screenshot.toStdString();

    ASSERT_TRUE(server.sendKeys(preview, {QStringLiteral("Escape")})) << server.error().toStdString();
    QThread::msleep(1000);
    ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("alt+s")})) << server.error().toStdString();

    const QString v6 = server.waitForWindow(QStringLiteral("^R01 - Monitoramento Di"), 120000);
    ASSERT_FALSE(v6.isEmpty()) << server.error().toStdString() << host.output().toStdString();
    ASSERT_TRUE(server.sendKeys(v6, {QStringLiteral("alt+s")})) << server.error().toStdString();
    expectHostEndsWell();
    EXPECT_TRUE(host.output().contains(QStringLiteral("Ex_F_RMonitoramentoDiarioRastreabilidadeV8: ok")))
        << host.output().toStdString();
    EXPECT_TRUE(host.output().contains(QStringLiteral("Ex_F_RMonitoramentoDiarioRastreabilidadeV6: ok")))
        << host.output().toStdString();
}

// The text of a PDF, with the emission time (the moment of each run) masked.
QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed on ") + pdf;
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("Emissão: \\S+ \\S+")), QStringLiteral("Emissão: (time)"));
}

// Xdotool's names for the keys that type a Windows path.
QStringList pathKeys(const QString& path)
{
    QStringList keys;
    for (const QChar c : windowsPath(path))
        keys.append(c == QLatin1Char('\\')      ? QStringLiteral("backslash")
                        : c == QLatin1Char(':') ? QStringLiteral("colon")
                        : c == QLatin1Char('.') ? QStringLiteral("period")
                        : c == QLatin1Char('-') ? QStringLiteral("minus")
                        : c == QLatin1Char('_') ? QStringLiteral("underscore")
                                                : QString(c));
    return keys;
}

// Through the print dialog of the Windows build, as a person does it: the version 8 window, the
// busiest day typed, "Imprime", the format (the last one, the spreadsheet, when asked), the file
// name typed over the proposed one, Enter; then the window's "file written" message answered and
// the window closed.
class WinePrintToFileTest : public WineEndToEndTest {
protected:
    void printToFile(const QString& file, bool spreadsheet)
    {
        startHost({QStringLiteral("--report"), QLatin1String(kV8)});
        const QString window = server.waitForWindow(QStringLiteral("^R01 - Monitoramento de Recebimento"), 120000);
        ASSERT_FALSE(window.isEmpty()) << server.error().toStdString() << host.output().toStdString();
        QStringList keys{QStringLiteral("Tab")};
        for (const QChar digit : demo().summary.busyDay.toString(QStringLiteral("ddMMyyyy")))
            keys.append(QString(digit));
        keys.append(QStringLiteral("alt+i"));
        ASSERT_TRUE(server.sendKeys(window, keys)) << server.error().toStdString();

        const QString dialog = server.waitForWindow(QStringLiteral("^Imprimir"), 120000);
        ASSERT_FALSE(dialog.isEmpty()) << server.error().toStdString() << host.output().toStdString();
        keys.clear();
        if (spreadsheet)
            keys << QStringLiteral("alt+f") << QStringLiteral("End");
        keys << QStringLiteral("alt+n") << QStringLiteral("ctrl+a") << pathKeys(file) << QStringLiteral("Return");
        ASSERT_TRUE(server.sendKeys(dialog, keys, 30)) << server.error().toStdString();
        QElapsedTimer waited;
        waited.start();
        while (QFileInfo(file).size() == 0 && waited.elapsed() < 120000)
            QThread::msleep(500);
        QThread::msleep(2000); // the writer renames its finished temporary file into place
        // The window says where the file went in a message box, which has no title to find it by;
        // Wine hands the keys of a window under a modal box to the box.
        ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("Return")})) << server.error().toStdString();
        QThread::msleep(1500);
        ASSERT_TRUE(server.sendKeys(window, {QStringLiteral("alt+s")})) << server.error().toStdString();
        expectHostEndsWell();
    }

    // The same report written by r01 report on Linux.
    static void writeLinuxReport(const QString& file)
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(R01_TOOL),
                   {QStringLiteral("report"), QStringLiteral("--settings"), demo().settingsPath,
                    QStringLiteral("--version"), QStringLiteral("8"), QStringLiteral("--line"),
                    QString::number(demo().summary.busyLineId), QStringLiteral("--date"),
                    demo().summary.busyDay.toString(Qt::ISODate), QStringLiteral("--out"), file});
        ASSERT_TRUE(tool.waitForFinished(120000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }
};

// The print dialog of the Windows build writes the same pages as r01 report on Linux.
TEST_F(WinePrintToFileTest, APdfHasTheTextOfTheLinuxReport)
{
    const QString pdf = folder.filePath(QStringLiteral("windows.pdf"));
    ASSERT_NO_FATAL_FAILURE(printToFile(pdf, false));
    const QString linux = folder.filePath(QStringLiteral("linux.pdf"));
    ASSERT_NO_FATAL_FAILURE(writeLinuxReport(linux));
    const QString expected = pdfText(linux);
    EXPECT_GT(expected.size(), 1000);
    EXPECT_EQ(pdfText(pdf).toStdString(), expected.toStdString());
}

// One cell as text, for comparing and for the message.
std::string describe(const xlsxtest::Cell& cell)
{
    return QStringLiteral("%1 %2 [%3]%4")
        .arg(cell.type, cell.value.toVariant().toString(), cell.format, cell.bold ? QStringLiteral(" bold") : QString())
        .toStdString();
}

// The spreadsheet of the Windows build (libxlsxwriter built for it) holds the cells of the Linux
// one: the same sheets, values, types, formats and weights, and the same title and author.
TEST_F(WinePrintToFileTest, ASpreadsheetHasTheCellsOfTheLinuxReport)
{
    const QString xlsx = folder.filePath(QStringLiteral("windows.xlsx"));
    ASSERT_NO_FATAL_FAILURE(printToFile(xlsx, true));
    const QString linux = folder.filePath(QStringLiteral("linux.xlsx"));
    ASSERT_NO_FATAL_FAILURE(writeLinuxReport(linux));

    QString whyNot;
    const std::optional<xlsxtest::Workbook> expected = xlsxtest::readWorkbook(linux, &whyNot);
    if (!expected)
        GTEST_SKIP() << whyNot.toStdString();
    const std::optional<xlsxtest::Workbook> written = xlsxtest::readWorkbook(xlsx, &whyNot);
    ASSERT_TRUE(written) << whyNot.toStdString();
    EXPECT_EQ(written->title, expected->title);
    EXPECT_EQ(written->author, expected->author);
    ASSERT_EQ(written->sheetNames(), expected->sheetNames());
    EXPECT_GT(expected->sheets.front().cells.size(), 100u) << "the receiving rows' sheet";
    for (std::size_t i = 0; i < expected->sheets.size(); ++i) {
        const xlsxtest::Sheet& want = expected->sheets[i];
        const xlsxtest::Sheet& got = written->sheets[i];
        EXPECT_EQ(got.rowCount, want.rowCount) << want.name.toStdString();
        EXPECT_EQ(got.cells.size(), want.cells.size()) << want.name.toStdString();
        for (const auto& [reference, cell] : want.cells)
            EXPECT_EQ(describe(got.at(reference)), describe(cell))
                << want.name.toStdString() << "!" << reference.toStdString();
    }
}

} // namespace
