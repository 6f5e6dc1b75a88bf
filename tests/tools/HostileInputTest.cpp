// Hostile and broken input through the tools: each case must end in one line naming what is
// wrong and where, a non-zero exit, no crash, within a time and memory bound, and leave an
// earlier output file as it was.

#include "DemoTestDatabase.h"
#include "ToolProcess.h"

#include "r01/DemoSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <QFileInfo>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using demotest::DemoTestDatabase;
using demotest::ToolRun;

// Selects the program to start. The host also gets --library with the module's path ahead of the
// case's own arguments.
enum class Tool { R01, Host };

// What @settings names (and, for the host, what the connection text's server is).
enum class Database { Demo, NotADatabase, LockedByAWriter, MissingSettings, SettingsIsAFolder };

// Makes a case's input (the file @in, or standard input for `r01 sql -` and the host) from a
// valid receiving-rows CSV of the demo database.
using MakeInput = std::function<QByteArray(const QByteArray& validRows)>;

// One row of the table. An empty input function stands for empty input, and the database decides
// both what @settings becomes and whether a lock is held during the run.
struct HostileCase {
    const char* name;
    Tool tool;
    QStringList arguments; // @settings @in @out @fullpdf @line @day are replaced
    MakeInput input;
    Database database;
    int exitCode;
    // Positions are written line:column and count from 1. In "select 'abc from dual" the open
    // quote is the eighth character, hence "1:8".
    QStringList words; // each must be in the one error line
};

// Generous enough for slow builds; it is there to end a run that hangs, not to measure speed.
constexpr int kTimeBoundMs = 90000;
// Peak resident memory of any child so far, sanitizers included.
constexpr long kMemoryBoundKb = 1500L * 1024;
// Written to the output path before each run and compared afterwards, so a tool that truncates the
// file before it fails is caught.
const QByteArray kEarlierOutput = "an earlier output file, to be left as it is\n";

// nested(2) gives "select ((1)) from dual". The table uses 5000 levels and expects the error at
// 1:207: the first parenthesis is at column 8, so that is the 200th one, long before the input
// ends.
QByteArray nested(int depth)
{
    return "select " + QByteArray(depth, '(') + "1" + QByteArray(depth, ')') + " from dual";
}

// A literal's bytes, NULs included.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    // The explicit length keeps embedded NULs, where a plain char pointer would stop at the first.
    // N counts the literal's closing NUL, which is dropped.
    return QByteArray(text, N - 1);
}

// Takes the text by value because replace() works in place; the caller's rows stay unchanged.
// Every occurrence is replaced.
QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    return text.replace(from, to);
}

// The header and first row of the rows with the given field of the first row replaced.
QByteArray withFirstRowField(const QByteArray& rows, const QByteArray& column, const QByteArray& value)
{
    // Splits at bare newlines and commas without regard to quotes, so it needs a first row with no
    // quoted comma before the wanted column. The rows must hold a header and at least one record.
    const QList<QByteArray> lines = rows.split('\n');
    const QList<QByteArray> header = lines.at(0).trimmed().split(',');
    QList<QByteArray> fields = lines.at(1).trimmed().split(',');
    const qsizetype at = header.indexOf(column);
    // Returns a message instead of CSV when the column is missing. The tool then complains about
    // something other than the expected words, and the case fails visibly.
    if (at < 0 || at >= fields.size())
        return "column " + column + " not found";
    fields[at] = value;
    // The header still has its carriage return, as only the newline was split off, so it needs
    // just the newline back. The record was trimmed and gets both characters.
    return lines.at(0) + '\n' + fields.join(',') + "\r\n";
}

// Holds what a case needs around the run: the shared demo database, a private folder and the file
// that @settings stands for. The demo database serves all cases and must not be changed by them.
class HostileInputTest : public ::testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override
    {
        demotest::ensureApplication();
        ASSERT_TRUE(folder.isValid());
    }

    static const DemoTestDatabase& demo() { return DemoTestDatabase::shared(); }
    QString path(const QString& name) const { return folder.filePath(name); }

    // A settings file naming the given database, with the demo's user and passwords.
    QString settingsFor(const QString& database) const
    {
        // Written into the case's own folder, so the demo's settings file stays untouched. With
        // valid user and passwords, the database file is the only thing wrong.
        const QString settings = path(QStringLiteral("r01.ini"));
        r01tool::DemoSettingsFile{database, demo().userName, demo().password, demo().rolePassword}.write(settings);
        return settings;
    }

    QString settingsPath(Database database) const
    {
        // A locked database uses the ordinary demo settings; the lock itself is taken by the test
        // body. The path for missing settings is just a name in the folder that nothing creates.
        switch (database) {
        case Database::Demo:
        case Database::LockedByAWriter:
            return demo().settingsPath;
        case Database::NotADatabase: {
            QFile file(path(QStringLiteral("garbage.db")));
            // ADD_FAILURE is used because the ASSERT macros return without a value and so do not
            // compile in a function that returns a string.
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(8192, 'x')) != 8192)
                ADD_FAILURE() << "cannot write garbage.db";
            return settingsFor(file.fileName());
        }
        case Database::MissingSettings:
            return path(QStringLiteral("missing.ini"));
        case Database::SettingsIsAFolder:
            return folder.path();
        }
        return {};
    }

    // The receiving rows of the demo's busy day, as `r01 rows` prints them.
    static const QByteArray& validRows()
    {
        // The static local runs the tool once per test process, however many cases ask. A failed
        // run is kept as well, as text that does not begin with "GTA,", so each case then stops at
        // its first assertion and prints the reason.
        static const QByteArray rows = [] {
            const ToolRun run = demotest::runTool(
                {QStringLiteral("rows"), QStringLiteral("--settings"), demo().settingsPath, QStringLiteral("--version"),
                 QStringLiteral("8"), QStringLiteral("--line"), QString::number(demo().summary.busyLineId),
                 QStringLiteral("--date"), demo().summary.busyDay.toString(Qt::ISODate), QStringLiteral("--mode"),
                 QStringLiteral("0")});
            return run.exitCode == 0 ? run.out : QByteArray("rows failed: " + run.err);
        }();
        return rows;
    }

    QTemporaryDir folder;
};

TEST_P(HostileInputTest, OneLineNamingWhatAndWhereNoCrashOutputKept)
{
    const HostileCase& hostile = GetParam();
    ASSERT_TRUE(validRows().startsWith("GTA,")) << validRows().left(500).toStdString();
    // Cases without an input function hold an empty std::function; calling that would throw, hence
    // the test before the call.
    const QByteArray input = hostile.input ? hostile.input(validRows()) : QByteArray();
    const QString inputPath = path(QStringLiteral("input.csv"));
    {
        // The input is offered in two ways: as this file for @in, and later as standard input.
        // Each case reads the one its arguments name.
        QFile file(inputPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(input) == input.size());
    }
    const QString outPath = path(QStringLiteral("earlier.pdf"));
    {
        QFile file(outPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(kEarlierOutput) == kEarlierOutput.size());
    }
    const QString settings = settingsPath(hostile.database);
    // A PDF name that leads to a device which is always full.
    const QString fullPdf = path(QStringLiteral("full.pdf"));
    // Opening the link works, but writes to /dev/full fail with "No space left on device", so the
    // failure comes while the PDF is being written out.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), fullPdf));

    QStringList arguments;
    // The loop variable is a copy, because the table's lists are shared constants and the markers
    // are replaced in place.
    for (QString argument : hostile.arguments) {
        argument.replace(QLatin1String("@settings"), settings);
        argument.replace(QLatin1String("@in"), inputPath);
        argument.replace(QLatin1String("@out"), outPath);
        argument.replace(QLatin1String("@fullpdf"), fullPdf);
        argument.replace(QLatin1String("@line"), QString::number(demo().summary.busyLineId));
        argument.replace(QLatin1String("@day"), demo().summary.busyDay.toString(Qt::ISODate));
        arguments.append(argument);
    }

    // Another connection that holds the write lock for the whole run.
    const QString lockName = QStringLiteral("hostile-lock");
    if (hostile.database == Database::LockedByAWriter) {
        QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockName);
        writer.setDatabaseName(demo().hostPath);
        ASSERT_TRUE(writer.open());
        // A plain begin takes no lock in SQLite until a statement needs one. The exclusive form
        // takes it at once, so the report, which reads, is expected to meet the lock just as the
        // update is.
        ASSERT_TRUE(QSqlQuery(writer).exec(QStringLiteral("begin exclusive")));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for both programs. The rows that give no --settings or --connect still have a settings
    // path through this variable.
    environment.insert(QStringLiteral("R01_SETTINGS"), settings);
    const ToolRun run = hostile.tool == Tool::R01
        ? demotest::runProgram(QStringLiteral(R01_TOOL_PATH), arguments, environment, input, kTimeBoundMs)
        : demotest::runProgram(QStringLiteral(R01_HOST_PROGRAM),
                               QStringList{QStringLiteral("--library"), QStringLiteral(R01_MODULE_LIBRARY)} + arguments,
                               environment, input, kTimeBoundMs);
    // The lock is released before the checks, so later cases can use the demo database. The inner
    // block destroys the handle first, because removeDatabase() expects no QSqlDatabase object to
    // be using the connection any more.
    if (hostile.database == Database::LockedByAWriter) {
        {
            QSqlDatabase writer = QSqlDatabase::database(lockName);
            QSqlQuery(writer).exec(QStringLiteral("rollback"));
            writer.close();
        }
        QSqlDatabase::removeDatabase(lockName);
    }

    // Messages are cut to 2000 bytes so that a tool which echoes a megabyte of input does not
    // flood the test log.
    EXPECT_FALSE(run.crashed) << run.err.left(2000).toStdString();
    EXPECT_EQ(run.exitCode, hostile.exitCode) << run.err.left(2000).toStdString();
    EXPECT_TRUE(run.errorIsOneLine()) << run.err.left(2000).toStdString();
    for (const QString& word : hostile.words)
        EXPECT_TRUE(run.errorLine().contains(word))
            << word.toStdString() << " not in " << run.err.left(2000).toStdString();
    // Matters most for the huge inputs: a field of 1048576 characters must be described by its
    // length, not quoted.
    EXPECT_LT(run.err.size(), 4000) << "an error line quotes too much";

    QFile out(outPath);
    // Checked for every case, including those whose arguments never mention @out.
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), kEarlierOutput);

    rusage usage{};
    // The kernel reports the largest child waited for so far, in kilobytes on Linux, not the
    // latest one. Once a child exceeds 1500 * 1024 = 1536000, later cases in the same process fail
    // too, so look at the first failure.
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, kMemoryBoundKb);
}

// Shared beginnings of the command lines; a row appends its own part with +. The markers stay in
// place until the test body fills them in.
const QStringList kSql{"sql", "--settings", "@settings"};
const QStringList kRows{"rows", "--settings", "@settings", "--version", "8", "--mode", "0"};
const QStringList kPdf{"pdf", "--version", "8", "--rows", "@in", "--out", "@out"};
const QStringList kReport{"report", "--settings", "@settings", "--version", "8", "--out", "@out"};
// Kept apart from the lists above so that a row can give a wrong line or date instead of the valid
// pair.
const QStringList kLineAndDay{"--line", "@line", "--date", "@day"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, HostileInputTest,
    ::testing::Values(
        // r01 sql: statement text.
        HostileCase{"sqlUnterminatedString", Tool::R01, kSql + QStringList{"select 'abc from dual"}, {}, Database::Demo,
                    1, {"unterminated string", "1:8"}},
        HostileCase{"sqlUnterminatedComment", Tool::R01, kSql + QStringList{"select 1 /* from dual"}, {},
                    Database::Demo, 1, {"unterminated /* comment", "1:10"}},
        HostileCase{"sqlNestedParentheses", Tool::R01, kSql + QStringList{QString::fromLatin1(nested(5000))}, {},
                    Database::Demo, 1, {"nested", "1:207"}},
        HostileCase{"sqlTenMegabyteStatement", Tool::R01, kSql + QStringList{"-"},
                    [](const QByteArray&) {
                        // The statement before the padding is 30 characters long and the padding
                        // 10485760, so the stray @ stands at column 10485791, as the row expects.
                        // This shows that positions stay exact over ten megabytes.
                        return "select 1 from dual where 1 = 1" + QByteArray(10 * 1024 * 1024, ' ') + "@";
                    },
                    Database::Demo, 1, {"'@'", "1:10485791"}},
        HostileCase{"sqlNulByte", Tool::R01, kSql + QStringList{"-"},
                    [](const QByteArray&) { return bytes("select 1\nfrom dual where 'a\0b' = 'a'"); },
                    Database::Demo, 1, {"standard input, line 2", "NUL"}},
        HostileCase{"sqlInvalidUtf8", Tool::R01, kSql + QStringList{"-"},
                    [](const QByteArray&) { return QByteArray("select '\xC3\x28\xFF' from dual"); }, Database::Demo, 1,
                    {"standard input, line 1", "not UTF-8"}},
        HostileCase{"sqlMissingSettings", Tool::R01, kSql + QStringList{"select 1 from dual"}, {},
                    Database::MissingSettings, 1, {"missing.ini"}},
        HostileCase{"sqlSettingsIsAFolder", Tool::R01, kSql + QStringList{"select 1 from dual"}, {},
                    Database::SettingsIsAFolder, 1, {"settings file"}},
        HostileCase{"sqlNotADatabase", Tool::R01, kSql + QStringList{"select 1 from dual"}, {}, Database::NotADatabase,
                    1, {"garbage.db", "not a database"}},
        HostileCase{"sqlLockedDatabase", Tool::R01, kSql + QStringList{"update duvra.clausula_in set id = id"}, {},
                    Database::LockedByAWriter, 1, {"locked"}},
        // r01 rows: options.
        HostileCase{"rowsFractionalLine", Tool::R01, kRows + QStringList{"--line", "1.5", "--date", "@day"}, {},
                    Database::Demo, 2, {"--line", "whole number", "\"1.5\""}},
        HostileCase{"rowsImpossibleDate", Tool::R01, kRows + QStringList{"--line", "@line", "--date", "2025-02-30"},
                    {}, Database::Demo, 2, {"--date", "\"2025-02-30\""}},
        HostileCase{"rowsMissingSettings", Tool::R01, kRows + kLineAndDay, {}, Database::MissingSettings, 1,
                    {"missing.ini"}},
        HostileCase{"rowsNotADatabase", Tool::R01, kRows + kLineAndDay, {}, Database::NotADatabase, 1,
                    {"garbage.db", "not a database"}},
        // r01 pdf: receiving rows in CSV.
        HostileCase{"pdfUnbalancedQuote", Tool::R01, kPdf,
                    [](const QByteArray& rows) { return withFirstRowField(rows, "CURRAL", "\"12"); }, Database::Demo, 1,
                    {"input.csv", "never closed"}},
        HostileCase{"pdfMissingColumn", Tool::R01, kPdf,
                    [](const QByteArray& rows) { return replaced(rows, "SEQUENCIA_QUEBRA,", "X,"); }, Database::Demo, 1,
                    {"SEQUENCIA_QUEBRA", "input.csv"}},
        HostileCase{"pdfMegabyteField", Tool::R01, kPdf,
                    [](const QByteArray& rows) {
                        // 1024 * 1024 sevens are all valid digits, so only the size is wrong; the
                        // error must give the count, 1048576.
                        return withFirstRowField(rows, "QUANTIDADE_BOI", QByteArray(1024 * 1024, '7'));
                    },
                    Database::Demo, 1, {"row 1, column QUANTIDADE_BOI", "(1048576 characters)"}},
        HostileCase{"pdfTextQuantity", Tool::R01, kPdf,
                    [](const QByteArray& rows) { return withFirstRowField(rows, "QUANTIDADE_VACA", "dez"); },
                    Database::Demo, 1, {"row 1, column QUANTIDADE_VACA", "\"dez\""}},
        HostileCase{"pdfHugeQuantity", Tool::R01, kPdf,
                    [](const QByteArray& rows) { return withFirstRowField(rows, "QUANTIDADE_TOTAL", "1e308"); },
                    Database::Demo, 1, {"row 1, column QUANTIDADE_TOTAL", "whole quantity", "\"1e308\""}},
        HostileCase{"pdfImpossibleDate", Tool::R01, kPdf,
                    [](const QByteArray& rows) {
                        // Well formed, but February has no day 30, so checking the pattern alone
                        // would let it through.
                        return withFirstRowField(rows, "DATA_CHEGADA", "2025-02-30 08:00:00");
                    },
                    Database::Demo, 1, {"row 1, column DATA_CHEGADA", "\"2025-02-30 08:00:00\""}},
        HostileCase{"pdfNulInHeader", Tool::R01, kPdf,
                    [](const QByteArray& rows) { return replaced(rows, "SEQUENCIA_QUEBRA", bytes("SEQ\0UENCIA")); },
                    Database::Demo, 1, {"--rows", "line 1", "NUL"}},
        HostileCase{"pdfInvalidUtf8", Tool::R01, kPdf,
                    [](const QByteArray& rows) { return withFirstRowField(rows, "PECUARISTA", "Jo\xE3o"); },
                    Database::Demo, 1, {"--rows", "line 2", "not UTF-8"}},
        HostileCase{"pdfToAFullDevice", Tool::R01,
                    {"pdf", "--version", "8", "--rows", "@in", "--out", "@fullpdf"},
                    [](const QByteArray& rows) { return rows; }, Database::Demo, 1, {"full.pdf", "No space left"}},
        // r01 report: options and the database.
        HostileCase{"reportFractionalLine", Tool::R01, kReport + QStringList{"--line", "1.5", "--date", "@day"}, {},
                    Database::Demo, 2, {"--line", "whole number"}},
        HostileCase{"reportImpossibleDate", Tool::R01, kReport + QStringList{"--line", "@line", "--date", "2025-13-01"},
                    {}, Database::Demo, 2, {"--date", "\"2025-13-01\""}},
        HostileCase{"reportSettingsIsAFolder", Tool::R01, kReport + kLineAndDay, {}, Database::SettingsIsAFolder, 1,
                    {"settings file"}},
        HostileCase{"reportNotADatabase", Tool::R01, kReport + kLineAndDay, {}, Database::NotADatabase, 1,
                    {"garbage.db", "not a database"}},
        HostileCase{"reportLockedDatabase", Tool::R01, kReport + kLineAndDay, {}, Database::LockedByAWriter, 1,
                    {"locked"}},
        // r01-host: connection text files.
        HostileCase{"hostConnectionFileIsAFolder", Tool::Host, {"--connect", "@settings"}, {},
                    Database::SettingsIsAFolder, 2, {"is a folder"}},
        HostileCase{"hostMissingConnectionFile", Tool::Host, {"--connect", "@settings"}, {}, Database::MissingSettings,
                    2, {"missing.ini"}},
        HostileCase{"hostConnectionTextWithNulBytes", Tool::Host, {"-"},
                    [](const QByteArray&) { return bytes("SERVER NAME=\0\0\0\r\nUSER NAME=\xFF\xFE\r\n"); },
                    Database::Demo, 1, {"DBSyncXE"}},
        HostileCase{"hostNotADatabase", Tool::Host, {"--connect", "@in"},
                    [](const QByteArray&) { return QByteArray("SERVER NAME=/nonexistent/garbage.db\r\nUSER NAME=X\r\n"); },
                    Database::NotADatabase, 1, {"DBSyncXE"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
// clang-format on

// Output to a device that refuses writes (a full disk) fails the run with one line; and a run
// without XDG_RUNTIME_DIR prints nothing on standard error.
struct OutputCase {
    // Becomes the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Tool tool;
    QStringList arguments; // @settings @line @day @out are replaced
};

// Starts the programs with its own QProcess, since these cases need standard output sent to a
// device and an environment without XDG_RUNTIME_DIR.
class RefusedOutputTest : public ::testing::TestWithParam<OutputCase> {
protected:
    QStringList arguments() const
    {
        const DemoTestDatabase& demo = DemoTestDatabase::shared();
        // The host's --library pair comes first, as in the table of hostile inputs.
        QStringList result = GetParam().tool == Tool::Host
            ? QStringList{QStringLiteral("--library"), QStringLiteral(R01_MODULE_LIBRARY)}
            : QStringList();
        for (QString argument : GetParam().arguments) {
            argument.replace(QLatin1String("@settings"), demo.settingsPath);
            argument.replace(QLatin1String("@line"), QString::number(demo.summary.busyLineId));
            argument.replace(QLatin1String("@day"), demo.summary.busyDay.toString(Qt::ISODate));
            // The PDF goes into the private folder, so what reaches standard output in the report
            // case is its page count.
            argument.replace(QLatin1String("@out"), folder.filePath(QStringLiteral("out.pdf")));
            result.append(argument);
        }
        return result;
    }

    // Runs with standard output into `outputFile` (captured when empty), without XDG_RUNTIME_DIR.
    ToolRun run(const QString& outputFile) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Qt programs may warn on standard error when this variable is unset, which is what the
        // empty error stream is checked against. TMPDIR points into the test's folder so that the
        // runtime folder the tool makes instead can be found there and is deleted with it.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("R01_SETTINGS"), DemoTestDatabase::shared().settingsPath);
        environment.insert(QStringLiteral("TMPDIR"), folder.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        if (!outputFile.isEmpty())
            process.setStandardOutputFile(outputFile);
        process.start(GetParam().tool == Tool::R01 ? QStringLiteral(R01_TOOL_PATH) : QStringLiteral(R01_HOST_PROGRAM),
                      arguments());
        // Standard input ends at once, so a program that reads it cannot wait for text that never
        // comes.
        process.closeWriteChannel();
        ToolRun result;
        // False on a timeout and also when the program never started. The second wait lets the
        // killed process end before the QProcess object is destroyed; the result goes back without
        // codes or output filled in.
        if (!process.waitForFinished(kTimeBoundMs)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.crashed = process.exitStatus() != QProcess::NormalExit;
        result.exitCode = process.exitCode();
        // Empty when standard output was sent to a file, as nothing arrives through the pipe then.
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    void SetUp() override
    {
        demotest::ensureApplication();
        ASSERT_TRUE(folder.isValid());
    }

    QTemporaryDir folder;
};

TEST_P(RefusedOutputTest, AFullDeviceFailsTheRunAndAQuietRunPrintsNoWarning)
{
    // This run proves that the command works and does print something. Without that, a run into
    // the full device could have nothing to write and no reason to fail.
    const ToolRun quiet = run({});
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
    EXPECT_FALSE(quiet.out.isEmpty());
    EXPECT_EQ(quiet.err, QByteArray()) << "standard error of a run that went well";
    // The folder's name ends in the numeric user id, and it must be a directory under the TMPDIR
    // set above.
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("r01-runtime-%1").arg(getuid()))).isDir());

    // Writes to this device fail even though opening it succeeds, and small output may sit in a
    // buffer until the end, so the tool has to notice errors when flushing too.
    const ToolRun full = run(QStringLiteral("/dev/full"));
    EXPECT_FALSE(full.crashed);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.errorIsOneLine()) << full.err.toStdString();
    EXPECT_TRUE(full.errorLine().contains(QLatin1String("cannot write to standard output"))) << full.err.toStdString();
}

// Covers query results, the page count, both general options and the host, so that every one of
// these ways to print must report a failed write.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedOutputTest,
    ::testing::Values(OutputCase{"sql", Tool::R01, {"sql", "--settings", "@settings", "select 1 as x from dual"}},
                      OutputCase{"report", Tool::R01, kReport + kLineAndDay}, OutputCase{"help", Tool::R01, {"--help"}},
                      OutputCase{"version", Tool::R01, {"--version"}}, OutputCase{"host", Tool::Host, {"--exit"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
