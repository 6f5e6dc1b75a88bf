// The options a nightly job leans on, end to end on the demo database: -o/--out (standard output
// included), --quiet, the date's forms, `r01 lines`, R01_SETTINGS, every command's help, and
// the word on a day without receivings.

#include "DemoTestDatabase.h"
#include "ToolProcess.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

namespace {

using demotest::DemoTestDatabase;
using demotest::runTool;
using demotest::ToolRun;

// Each test gets its own temporary folder and shares one demo database through demo(). The static
// helpers build argument lists as values, so a test may replace or append entries without touching
// another test's list.
class CommandLineOptionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { demotest::ensureApplication(); }
    // A failed ASSERT in SetUp keeps the test body from running, so no test builds paths in a
    // folder that could not be created.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The line id and the day come from the database's own summary rather than from constants, so
    // the expected texts below follow whatever the demo data holds. Both are text because they go
    // into argument lists and messages.
    static const DemoTestDatabase& demo() { return DemoTestDatabase::shared(); }
    static QString line() { return QString::number(demo().summary.busyLineId); }
    static QString day() { return demo().summary.busyDay.toString(Qt::ISODate); }

    // The default date is evaluated at each call. The returned list has the command at the front
    // and each option directly before its value; tests rely on both when they call front() or look
    // up an option by indexOf and change the entry after it.
    static QStringList report(const QString& out, const QString& date = day())
    {
        return {QStringLiteral("report"),
                QStringLiteral("--settings"),
                demo().settingsPath,
                QStringLiteral("--layout"),
                QStringLiteral("8"),
                QStringLiteral("--line"),
                line(),
                QStringLiteral("--date"),
                date,
                QStringLiteral("--out"),
                out};
    }
    // Leaves --settings out, unlike report(), so the same list serves the tests that name the
    // settings by R01_SETTINGS; withSettings() adds the option for the others.
    static QStringList rows(const QString& date = day())
    {
        return {QStringLiteral("rows"),
                QStringLiteral("--layout"),
                QStringLiteral("8"),
                QStringLiteral("--line"),
                line(),
                QStringLiteral("--date"),
                date};
    }
    // Inserts the pair right behind the command name: {rows, --layout, 8, ...} becomes {rows,
    // --settings, PATH, --layout, 8, ...}. The list must already hold the command, and the option
    // goes in at index 1 before its value at index 2.
    static QStringList withSettings(QStringList arguments)
    {
        arguments.insert(1, QStringLiteral("--settings"));
        arguments.insert(2, demo().settingsPath);
        return arguments;
    }

    // The tool's environment with no settings file to find but what R01_SETTINGS names (when
    // given): the user's configuration folder is an empty one.
    QProcessEnvironment settingsEnvironment(const QString& r01Settings) const
    {
        // Starts from the test's own environment and drops an inherited R01_SETTINGS, so a
        // developer's setting cannot decide the result. A null string leaves the variable unset,
        // while an empty but non-null string would still set it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        environment.remove(QStringLiteral("R01_SETTINGS"));
        if (!r01Settings.isNull())
            environment.insert(QStringLiteral("R01_SETTINGS"), r01Settings);
        return environment;
    }

    // Deleted with the fixture object. GoogleTest makes a new fixture for each test, so a PDF
    // found here was written by the test that looks for it.
    QTemporaryDir folder;
};

TEST_F(CommandLineOptionsTest, OutDashWritesThePdfAloneToStandardOutputByEitherName)
{
    // The list from report() holds --out, which is swapped in place for the name under test; in
    // the first round this changes nothing.
    for (const QString& name : {QStringLiteral("--out"), QStringLiteral("-o")}) {
        QStringList arguments = report(QStringLiteral("-"));
        arguments[arguments.indexOf(QStringLiteral("--out"))] = name;
        const ToolRun run = runTool(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The two ends together show that no other text is mixed into the PDF: nothing stands
        // before the header and only white space after the end marker. The page count has to go to
        // standard error here, as standard output carries the document.
        EXPECT_TRUE(run.out.startsWith("%PDF-")) << name.toStdString();
        EXPECT_TRUE(run.out.trimmed().endsWith("%%EOF")) << name.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^standard output: \\d+ page\\(s\\)\\n$"))
                        .match(QString::fromUtf8(run.err))
                        .hasMatch())
            << run.err.toStdString();
    }
    // The pattern is anchored at both ends so that only the option itself is renamed, not a path
    // that happens to contain the same letters.
    const ToolRun pdfToFile =
        runTool(report(folder.filePath(QStringLiteral("short.pdf")))
                    .replaceInStrings(QRegularExpression(QStringLiteral("^--out$")), QStringLiteral("-o")));
    EXPECT_EQ(pdfToFile.exitCode, 0) << pdfToFile.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("short.pdf"))));
}

TEST_F(CommandLineOptionsTest, OutDashIsRefusedWhenStandardOutputIsATerminal)
{
    // A pseudo-terminal gives the tool a real terminal as standard output even when the tests run
    // without one. The callable passed to runTool puts the terminal end over STDOUT_FILENO. Both
    // ends stay open until the run is over, because closing the controller earlier would hang up
    // the terminal the tool is meant to detect.
    int controller = -1;
    int terminal = -1;
    ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
    const ToolRun run = runTool(report(QStringLiteral("-")), [terminal] { ::dup2(terminal, STDOUT_FILENO); });
    ::close(terminal);
    ::close(controller);
    // In these tests exit code 2 stands for a command line the tool refuses, and 1 for a run that
    // fails later, such as on a missing settings file or an unknown production line.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errorLine(),
              QStringLiteral("r01 report: error: --out -: standard output is a terminal; send the "
                             "PDF to a pipe or a file (r01 ... --out - > FILE.pdf)"));
}

TEST_F(CommandLineOptionsTest, QuietSilencesThePageCountButNotErrors)
{
    const QString pdf = folder.filePath(QStringLiteral("quiet.pdf"));
    // Without --quiet the page count goes to standard output when the PDF goes to a file, so both
    // streams are checked for silence here.
    const ToolRun toFile = runTool(report(pdf) << QStringLiteral("--quiet"));
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
    EXPECT_TRUE(toFile.out.isEmpty()) << toFile.out.toStdString();
    EXPECT_TRUE(toFile.err.isEmpty()) << toFile.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));

    // With the PDF on standard output the count would be on standard error, so that is the stream
    // which must now be empty.
    const ToolRun toPipe = runTool(report(QStringLiteral("-")) << QStringLiteral("--quiet"));
    EXPECT_EQ(toPipe.exitCode, 0);
    EXPECT_TRUE(toPipe.out.startsWith("%PDF-"));
    EXPECT_TRUE(toPipe.err.isEmpty()) << toPipe.err.toStdString();

    // The date is the only wrong argument, so the message must come through in spite of --quiet.
    const ToolRun refused = runTool(report(pdf, QStringLiteral("tomorrow")) << QStringLiteral("--quiet"));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.errorLine().startsWith(QStringLiteral("r01 report: error: --date:")));
}

TEST_F(CommandLineOptionsTest, DatesInEveryFormGiveTheSameRowsAndWrongOnesAreRefused)
{
    // The ISO form is the reference. The dd/MM/yyyy form of the same day must give byte-identical
    // output, which also shows that day and month are not swapped.
    const ToolRun iso = runTool(withSettings(rows()));
    ASSERT_EQ(iso.exitCode, 0) << iso.err.toStdString();
    const ToolRun dayFirst = runTool(withSettings(rows(demo().summary.busyDay.toString(QStringLiteral("dd/MM/yyyy")))));
    EXPECT_EQ(dayFirst.exitCode, 0) << dayFirst.err.toStdString();
    EXPECT_EQ(dayFirst.out, iso.out);
    // What these two words select depends on the day the test runs, so only the exit code is
    // checked and the rows are not compared.
    for (const char* date : {"today", "yesterday"}) {
        const ToolRun relative = runTool(withSettings(rows(QString::fromLatin1(date))));
        EXPECT_EQ(relative.exitCode, 0) << date << ": " << relative.err.toStdString();
    }
    // Three ways to be wrong: the right form with a day February lacks, the right form with a
    // month 13, and a word that is not among the accepted ones.
    for (const char* wrong : {"31/02/2025", "2025-13-01", "tomorrow"}) {
        // Both commands must word the refusal alike; only the command name, taken from the front
        // of the list, differs.
        for (const QStringList& arguments :
             {withSettings(rows(QString::fromLatin1(wrong))),
              report(folder.filePath(QStringLiteral("x.pdf")), QString::fromLatin1(wrong))}) {
            const ToolRun run = runTool(arguments);
            EXPECT_EQ(run.exitCode, 2) << wrong;
            EXPECT_EQ(run.errorLine(),
                      QStringLiteral("r01 %1: error: --date: expected a slaughter date as YYYY-MM-DD, "
                                     "dd/mm/yyyy, today or yesterday, found \"%2\"")
                          .arg(arguments.front(), QString::fromLatin1(wrong)));
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
}

TEST_F(CommandLineOptionsTest, LinesListsTheLineIdsAndAnUnknownLineNamesThemTheSameWay)
{
    const ToolRun lines = runTool({QStringLiteral("lines"), QStringLiteral("--settings"), demo().settingsPath});
    ASSERT_EQ(lines.exitCode, 0) << lines.err.toStdString();
    const QStringList listed = QString::fromUtf8(lines.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(listed.isEmpty());
    // One line of the list is the id, two spaces, the company number, two spaces and a name that
    // starts with a visible character, as in "12  company 3  Name".
    const QRegularExpression form(QStringLiteral("^\\d+  company \\d+  \\S.*$"));
    for (const QString& text : listed)
        EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
    // The two spaces after the id end the match: for id 1 the pattern "^1  " does not also count a
    // line that begins with 12. Exactly one hit means the busy line is listed and not repeated.
    EXPECT_EQ(listed.filter(QRegularExpression(QStringLiteral("^%1  ").arg(line()))).size(), 1);

    // The expected error is put together from the output of `r01 lines` itself, so the two texts
    // cannot drift apart without this test failing.
    const QString named = QStringLiteral("--line: production line 987654 is not in the line list; the lines are: ")
        + listed.join(QStringLiteral("; "));
    QStringList unknownReport = report(folder.filePath(QStringLiteral("unknown.pdf")));
    // The entry after --line is its value. The test needs 987654 to be an id the demo database
    // does not use.
    unknownReport[unknownReport.indexOf(QStringLiteral("--line")) + 1] = QStringLiteral("987654");
    QStringList unknownRows = withSettings(rows());
    unknownRows[unknownRows.indexOf(QStringLiteral("--line")) + 1] = QStringLiteral("987654");
    for (const QStringList& arguments : {unknownReport, unknownRows}) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.front().toStdString();
        // The listed names are appended after arg() has run, so a percent sign in a name would not
        // be taken for a placeholder.
        EXPECT_EQ(run.errorLine(), QStringLiteral("r01 %1: error: ").arg(arguments.front()) + named);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(CommandLineOptionsTest, RowsTakesTheReportsDefaultMode)
{
    const ToolRun byDefault = runTool(withSettings(rows()));
    ASSERT_EQ(byDefault.exitCode, 0) << byDefault.err.toStdString();
    // Naming mode 1 must change nothing, which pins it as the default of `r01 rows`.
    const ToolRun everyNumber = runTool(withSettings(rows()) << QStringLiteral("--mode") << QStringLiteral("1"));
    EXPECT_EQ(byDefault.out, everyNumber.out);
}

TEST_F(CommandLineOptionsTest, WithoutSettingsTheFileR01SettingsNamesIsRead)
{
    const ToolRun given = runTool({QStringLiteral("lines"), QStringLiteral("--settings"), demo().settingsPath});
    ASSERT_EQ(given.exitCode, 0) << given.err.toStdString();

    // The output from an explicit --settings is the yardstick: reading the same file by way of the
    // variable must give the same bytes.
    const ToolRun fromVariable = runTool({QStringLiteral("lines")}, settingsEnvironment(demo().settingsPath));
    EXPECT_EQ(fromVariable.exitCode, 0) << fromVariable.err.toStdString();
    EXPECT_EQ(fromVariable.out, given.out);
    const ToolRun rowsFromVariable = runTool(rows(), settingsEnvironment(demo().settingsPath));
    EXPECT_EQ(rowsFromVariable.exitCode, 0) << rowsFromVariable.err.toStdString();
    EXPECT_FALSE(rowsFromVariable.out.isEmpty());

    // --settings wins over the variable, as it names the file outright.
    const QString missing = folder.filePath(QStringLiteral("missing.ini"));
    // The variable names a file that does not exist, so equal output is possible only if the
    // option is the one followed.
    const ToolRun option = runTool({QStringLiteral("lines"), QStringLiteral("--settings"), demo().settingsPath},
                                   settingsEnvironment(missing));
    EXPECT_EQ(option.out, given.out) << option.err.toStdString();

    // A variable naming a missing file is reported, not passed over.
    const ToolRun wrongVariable = runTool({QStringLiteral("lines")}, settingsEnvironment(missing));
    EXPECT_EQ(wrongVariable.exitCode, 1);
    EXPECT_TRUE(wrongVariable.errorLine().contains(missing)) << wrongVariable.err.toStdString();

    // The null string leaves R01_SETTINGS unset, so neither source yields a file. The message is
    // compared only up to the first place searched, as the rest depends on the folder.
    const ToolRun none = runTool({QStringLiteral("lines")}, settingsEnvironment(QString()));
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.errorLine().startsWith(QStringLiteral("r01 lines: error: No deployment settings file was found "
                                                           "(looked for R01_SETTINGS and ")))
        << none.err.toStdString();
}

TEST_F(CommandLineOptionsTest, EveryCommandsHelpNamesItAndNeedsNoDisplay)
{
    // Besides the two display variables, the Qt platform choice is removed, so an inherited
    // "offscreen" cannot hide that a help text needs a window system.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        noDisplay.remove(QString::fromLatin1(name));
    for (const char* command : {"demo-db", "sql", "pdf", "lines", "rows", "lookup", "report", "view"}) {
        for (const char* help : {"--help", "--help-all", "-h"}) {
            const ToolRun run = runTool({QString::fromLatin1(command), QString::fromLatin1(help)}, noDisplay);
            EXPECT_EQ(run.exitCode, 0) << command << ' ' << help << ": " << run.err.toStdString();
            // The help must open with the command's own usage line, which shows that --help after
            // a command is not answered with the general text. That general text, checked after
            // the loops, begins with a lower-case "usage:".
            EXPECT_TRUE(run.out.startsWith(QByteArray("Usage: r01 ") + command + " [options]"))
                << command << ' ' << help << ": " << run.out.left(200).toStdString();
            EXPECT_TRUE(run.err.isEmpty()) << command << ' ' << help << ": " << run.err.toStdString();
        }
    }
    const ToolRun all = runTool({QStringLiteral("--help-all")});
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_TRUE(all.out.startsWith("usage: r01 <command> [options]")) << all.out.toStdString();
}

TEST_F(CommandLineOptionsTest, ADayWithoutReceivingsIsOneBlankPageAndSaysSo)
{
    // Relies on the demo data having no receivings for the busy line on the day after its busy
    // day.
    const QDate empty = demo().summary.busyDay.addDays(1);
    const QString pdf = folder.filePath(QStringLiteral("empty.pdf"));
    const ToolRun run = runTool(report(pdf, empty.toString(Qt::ISODate)));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The count stays on standard output and the warning on standard error, so a script can tell
    // them apart although the exit code is 0.
    EXPECT_EQ(QString::fromUtf8(run.out), pdf + QStringLiteral(": 1 page(s)\n"));
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("r01 report: warning: production line %1 had no receivings on %2; the report is one blank "
                             "page\n")
                  .arg(line(), empty.toString(QStringLiteral("dd/MM/yyyy"))));
    // --quiet silences progress, not this.
    const ToolRun quiet = runTool(report(pdf, empty.toString(Qt::ISODate)) << QStringLiteral("--quiet"));
    EXPECT_EQ(quiet.err, run.err);

    // The counterpart: on a day with receivings, standard error stays empty, so the warning is not
    // printed for every report.
    const ToolRun busy = runTool(report(folder.filePath(QStringLiteral("busy.pdf"))));
    EXPECT_EQ(busy.exitCode, 0);
    EXPECT_TRUE(busy.err.isEmpty()) << busy.err.toStdString();
}

} // namespace
