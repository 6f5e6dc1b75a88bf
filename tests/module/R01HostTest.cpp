/*
 * Runs the host programs as child processes against a private database and compares their exit
 * code, standard output and standard error with fixed expectations. The fixture prepares the
 * database and the settings file, a test writes a connection text, and runHost or runProgram
 * starts the child and collects a HostRun. The settings path is read when the child's environment
 * is built, so a test that swaps the settings file must do so before the run. The expectations
 * share one scheme of exit codes: 0 for success, 1 when a module call fails and 2 when the
 * arguments or the library cannot be used.
 */
#include "HostFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The default of -1 stands for a program that did not start; no test here expects it, so such a
// run fails its exit code check.
struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The library loaded by r01-host, a program without Qt as the real host is, on a host
// database of its own with the deployment settings named by R01_SETTINGS.
class R01HostTest : public ::testing::Test {
protected:
    // An empty environment is taken as a request for hostEnvironment(). The library option comes
    // before the caller's arguments, which lets a test pass a second --library after it.
    HostRun runHost(const QStringList& arguments, const QByteArray& input = {},
                    const QProcessEnvironment& environment = QProcessEnvironment()) const
    {
        return runProgram(QStringLiteral(R01_HOST_PROGRAM),
                          QStringList{QStringLiteral("--library"), QStringLiteral(R01_MODULE_LIBRARY)} + arguments,
                          input, environment);
    }

    HostRun runProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                       const QProcessEnvironment& environment = QProcessEnvironment()) const
    {
        QProcess process;
        process.setProcessEnvironment(environment.isEmpty() ? hostEnvironment() : environment);
        process.start(program, arguments);
        if (!process.waitForStarted())
            return {};
        // Closing the channel gives the child an end of input once the bytes are written; without
        // it a host reading its connection text from standard input would wait for more. With
        // empty input the child meets the end at once.
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(120000);
        HostRun run;
        // A crashed child has no meaningful exit code, so it is mapped to -1, which cannot be
        // mistaken for the expected 0, 1 or 2.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    // Starts from the environment of the test run, so search paths are kept, and overrides what
    // could leak in from the user's machine. XDG_CONFIG_HOME points into the fixture's folder so
    // that a settings file in the user's own configuration is not picked up.
    QProcessEnvironment hostEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("R01_SETTINGS"), settingsFile);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), host.folder() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
        return environment;
    }

    // A failed or short write is recorded as a test failure but the path is still returned, since
    // ASSERT macros cannot be used in a function with a result. The file closes when the function
    // ends, which flushes the bytes before a child reads them. Using a name again replaces the
    // earlier text.
    QString writeText(const QString& name, const QByteArray& text) const
    {
        const QString path = QDir(host.folder()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }

    QTemporaryDir runtimeDir; // private to the user, as Qt wants it
    HostFixture host;
    // Members are initialised in declaration order: the database needs host and the settings file
    // needs the database path, so these three must stay in this order.
    QString database = host.createDatabase(QStringLiteral("host.db"));
    QString settingsFile = host.writeSettingsFile(database);
};

TEST_F(R01HostTest, VersionIsPrintedWithoutLoadingTheLibrary)
{
    // No library is where the program looks for one: the version needs none.
    QTemporaryDir elsewhere;
    const QString program = elsewhere.filePath(QStringLiteral("r01-host"));
    // QFile::copy carries the permissions over, so the copy can be executed.
    ASSERT_TRUE(QFile::copy(QStringLiteral(R01_HOST_PROGRAM), program));
    const HostRun alone = runProgram(program, {QStringLiteral("--version")});
    EXPECT_EQ(alone.exitCode, 0) << alone.err.toStdString();
    // Two or three numeric parts are accepted, such as 1.4 or 1.4.2, and nothing else may be
    // printed.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^r01-host \\d+\\.\\d+(\\.\\d+)?\n$")).match(alone.out).hasMatch())
        << alone.out.toStdString();
}

TEST_F(R01HostTest, ConnectsSetsTheCompanyReleasesTwiceAndUnloads)
{
    const QString text = writeText(QStringLiteral("conn.txt"), HostFixture::connectionText(database, "1"));
    // Two --exit options give exactly two LibExit lines: the host then adds no call of its own at
    // the end, as it does in the tests that pass no --exit.
    const HostRun run = runHost(
        {text, QStringLiteral("--company"), QStringLiteral("5"), QStringLiteral("--exit"), QStringLiteral("--exit")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("DBSyncXE: ok\nSetEmpresa: ok\nLibExit: ok\nLibExit: ok\nunloaded\n"));
    EXPECT_EQ(run.err, QString());
}

// The example host in plain C (tools/r01-example-host), built against r01module.h alone.
TEST_F(R01HostTest, TheExampleHostInCConnectsAndEndsWithAndWithoutLibExit)
{
    const QString program = QStringLiteral(R01_EXAMPLE_HOST);
    const QString library = QStringLiteral(R01_MODULE_LIBRARY);
    const QString text = writeText(QStringLiteral("conn.txt"), HostFixture::connectionText(database, "1"));

    // This program takes its arguments by position: library, connection text and an optional
    // company. The company brings the SetEmpresa line, which is why the next run, without one,
    // expects only DBSyncXE.
    const HostRun withExit = runProgram(program, {library, text, QStringLiteral("1")});
    EXPECT_EQ(withExit.exitCode, 0) << withExit.err.toStdString();
    EXPECT_EQ(withExit.out, QStringLiteral("DBSyncXE: ok\nSetEmpresa: ok\nLibExit: ok\n"));
    EXPECT_EQ(withExit.err, QString());

    const HostRun withoutExit = runProgram(program, {QStringLiteral("--no-libexit"), library, text});
    EXPECT_EQ(withoutExit.exitCode, 0) << withoutExit.err.toStdString();
    EXPECT_EQ(withoutExit.out, QStringLiteral("DBSyncXE: ok\n"));
    EXPECT_EQ(withoutExit.err, QString());

    QByteArray wrong = HostFixture::connectionText(database, "1");
    // Puts an x in front of the real password: PASSWORD=abc would become PASSWORD=xabc.
    wrong.replace("PASSWORD=", "PASSWORD=x");
    const HostRun refused = runProgram(program, {library, writeText(QStringLiteral("wrong.txt"), wrong)});
    EXPECT_EQ(refused.exitCode, 1);
    // LibExit is still called after a refused connection, and its success does not hide the
    // failure from the exit code.
    EXPECT_EQ(refused.out, QStringLiteral("DBSyncXE: failed\nLibExit: ok\n"));
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral("r01-example-host: module error: ")))
        << refused.err.toStdString();
}

TEST_F(R01HostTest, ReadsTheConnectionTextFromStandardInput)
{
    // With no argument naming a connection text, the host falls back to standard input. No company
    // is asked for either, hence no SetEmpresa line.
    const HostRun run = runHost({}, HostFixture::connectionText(database, nullptr));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("DBSyncXE: ok\nLibExit: ok\nunloaded\n"));
}

TEST_F(R01HostTest, AFailedConnectIsReportedAndTheLibraryStaysUsable)
{
    QByteArray wrong = HostFixture::connectionText(database, "1");
    // The replacement is a distinctive word, so that the check below can search the error text for
    // it.
    wrong.replace(HostFixture::kPassword, "naoEstaSenha");
    const QString bad = writeText(QStringLiteral("bad.txt"), wrong);
    const QString good = writeText(QStringLiteral("good.txt"), HostFixture::connectionText(database, "1"));
    // With --keep-going the host tries the second text after the first has failed. The later calls
    // succeed, yet the exit code stays 1 because one call did not.
    const HostRun run =
        runHost({QStringLiteral("--keep-going"), bad, good, QStringLiteral("--company"), QStringLiteral("2")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringLiteral("DBSyncXE: failed\nDBSyncXE: ok\nSetEmpresa: ok\nLibExit: ok\nunloaded\n"));
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("r01-host: DBSyncXE: Cannot connect to database")))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("naoEstaSenha"))) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
}

TEST_F(R01HostTest, OnlyTheReportEntryPointsCanBeCalledAsReports)
{
    const QString text = writeText(QStringLiteral("conn.txt"), HostFixture::connectionText(database, "1"));
    // The first name is not an entry point at all; the second is one, but not a report. The empty
    // output shows that both are refused before DBSyncXE is called.
    for (const QString& name : {QStringLiteral("Ex_F_NaoExiste"), QStringLiteral("LibExit")}) {
        const HostRun run = runHost({QStringLiteral("--report"), name, text});
        EXPECT_EQ(run.exitCode, 2) << name.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("--report expects Ex_F_RMonitoramentoDiarioRastreabilidadeV8")))
            << run.err.toStdString();
    }
    // The option qualifies the --report before it, so standing alone it is an argument error and
    // not a default for later reports.
    const HostRun stray = runHost({QStringLiteral("--modeless"), text});
    EXPECT_EQ(stray.exitCode, 2);
    EXPECT_TRUE(stray.err.contains(QStringLiteral("--modeless must follow --report NAME"))) << stray.err.toStdString();
}

TEST_F(R01HostTest, AWrongRolePasswordNeverShowsIt)
{
    // Must come before runHost, which passes the current settingsFile to the child. The connection
    // text itself is right, so the connect gets as far as the role: ORA-01979 is Oracle's error
    // for a missing or invalid role password.
    settingsFile = host.writeSettingsFile(database, QStringLiteral("OUTRAROLE999"));
    const QString text = writeText(QStringLiteral("conn.txt"), HostFixture::connectionText(database, "1"));
    const HostRun run = runHost({text});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("ORA-01979"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("OUTRAROLE999"))) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("OUTRAROLE999")));
}

TEST_F(R01HostTest, MissingSettingsFailTheConnectWithWhereItLooked)
{
    // The variable has to be removed from a copy of the full environment, because passing an empty
    // one would bring the default back, R01_SETTINGS included.
    QProcessEnvironment environment = hostEnvironment();
    environment.remove(QStringLiteral("R01_SETTINGS"));
    const QString text = writeText(QStringLiteral("conn.txt"), HostFixture::connectionText(database, "1"));
    const HostRun run = runHost({text}, {}, environment);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("No deployment settings file was found"))) << run.err.toStdString();
    // The path follows from XDG_CONFIG_HOME, which hostEnvironment() sets to the config folder
    // below the fixture's folder; that makes the searched place predictable on any machine.
    EXPECT_TRUE(run.err.contains(host.folder() + QStringLiteral("/config/r01/r01.ini"))) << run.err.toStdString();
}

TEST_F(R01HostTest, FindsTheLibraryBesideItselfAndTheSettingsBesideTheLibrary)
{
    const QString bin = QDir(host.folder()).filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString program = QDir(bin).filePath(QStringLiteral("r01-host"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(R01_HOST_PROGRAM), program));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The copy needs this exact file name, since no option tells the host what to look for.
    ASSERT_TRUE(QFile::copy(QStringLiteral(R01_MODULE_LIBRARY), QDir(bin).filePath(QStringLiteral("libr01module.so"))));
    ASSERT_TRUE(QFile::copy(settingsFile, QDir(bin).filePath(QStringLiteral("r01.ini"))));
    QProcessEnvironment environment = hostEnvironment();
    environment.remove(QStringLiteral("R01_SETTINGS"));

    // Goes through runProgram because runHost would add --library and so bypass the search under
    // test. With R01_SETTINGS removed, the r01.ini copied above is the one that serves.
    const HostRun run = runProgram(program, {}, HostFixture::connectionText(database, "1"), environment);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("DBSyncXE: ok\nLibExit: ok\nunloaded\n"));
}

// scripts/demo.sh runs the built host without --library: the build puts the library beside it.
TEST_F(R01HostTest, TheBuiltHostFindsTheBuiltLibraryWithoutBeingTold)
{
    // The dash names standard input explicitly, where other tests reach it by leaving the argument
    // out.
    const HostRun run = runProgram(QStringLiteral(R01_HOST_PROGRAM), {QStringLiteral("--connect"), QStringLiteral("-")},
                                   HostFixture::connectionText(database, "1"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("DBSyncXE: ok\nLibExit: ok\nunloaded\n"));
}

TEST_F(R01HostTest, WithoutADisplayTheLibraryLoadsAndReportsWhy)
{
    QProcessEnvironment environment = hostEnvironment();
    // All three must go: the first selects the offscreen platform set by hostEnvironment(), and
    // the other two may be inherited from the desktop the tests run on.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    const QString text = writeText(QStringLiteral("conn.txt"), HostFixture::connectionText(database, "1"));
    const HostRun run = runHost({text}, {}, environment);
    EXPECT_EQ(run.exitCode, 1);
    // Loading does not fail without a display. The problem surfaces at the first call, and LibExit
    // and the unload still work afterwards.
    EXPECT_EQ(run.out, QStringLiteral("DBSyncXE: failed\nLibExit: ok\nunloaded\n"));
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("r01-host: load: The module cannot start Qt: there is no display")))
        << run.err.toStdString();
}

TEST_F(R01HostTest, RefusesUnusableArgumentsAndLibraries)
{
    struct {
        QStringList arguments;
        const char* expected;
    } cases[] = {
        {{QStringLiteral("--company"), QStringLiteral("cinco")}, "--company expects a number"},
        {{QStringLiteral("--bogus")}, "unknown option"},
        {{QStringLiteral("/no/such/connection.txt")}, "cannot read the connection text file"},
        {{QStringLiteral("--connect"), host.folder()}, "it is a folder"},
        {{QStringLiteral("--library"), QStringLiteral("/no/such/libr01module.so")},
         "cannot load /no/such/libr01module.so"},
    };
    // runHost has already put the good library first. The last case adds a second --library and
    // expects the error to name that one, so the later option must win.
    for (const auto& c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.expected;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.expected))) << run.err.toStdString();
        // One newline means one message: a bad argument must not set off further errors.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << "one line: " << run.err.toStdString();
    }
}

} // namespace
