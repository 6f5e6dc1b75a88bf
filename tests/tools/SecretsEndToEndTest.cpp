// The database and role passwords never leave the settings file: every command of the tools
// and the host program, run to success and to each kind of failure, is searched for both in
// everything it produces (standard output and error, PDFs, page archives, log files).

#include "DemoTestDatabase.h"
#include "ToolProcess.h"

#include "r01/DemoSettingsFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using demotest::DemoTestDatabase;
using demotest::ToolRun;

// One command to run and whether it should end with exit code 0. The text in what names the run in
// failure messages, and for one host case it also selects the settings file.
struct SecretRun {
    const char* what;
    bool host; // r01-host instead of r01
    QStringList arguments; // @settings @wrongPassword @wrongRole @out @line @day @role @conn @badConn
    bool succeeds;
};

// Uses two folders with different rules: everything under folder is searched for the passwords at
// the end, while inputs holds them on purpose and is left out of the search. A test that writes a
// password file into folder would make its own search fail.
class SecretsEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        demotest::ensureApplication();
        ASSERT_TRUE(folder.isValid() && inputs.isValid());
    }

    static const DemoTestDatabase& demo() { return DemoTestDatabase::shared(); }
    QString path(const QString& name) const { return folder.filePath(name); }

    // Inputs hold the passwords; they live apart from what the runs produce.
    QString writeSettings(const QString& name, const QString& password, const QString& role) const
    {
        const QString settings = inputs.filePath(name);
        r01tool::DemoSettingsFile{demo().hostPath, demo().userName, password, role}.write(settings);
        return settings;
    }

    static QString writeFile(const QString& path, const QByteArray& bytes)
    {
        // The file is closed when the function returns, so its bytes are on disk before a child
        // process is started to read it. A failure is recorded with ADD_FAILURE because the
        // function has to return a path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return file.fileName();
    }

    static QByteArray pdfText(const QString& pdf)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        process.waitForFinished(60000);
        return process.readAllStandardOutput();
    }

    // Every file under the folder: raw, and as text for a PDF (whose streams are compressed).
    static QByteArray filesUnder(const QString& root)
    {
        // The file's path goes into the result along with its content, so a password used in a
        // file name would be found too. A folder that does not exist simply adds nothing.
        QByteArray all;
        QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QFile in(file);
            if (in.open(QIODevice::ReadOnly))
                all += file.toUtf8() + '\n' + in.readAll() + '\n';
            if (file.endsWith(QLatin1String(".pdf")))
                all += pdfText(file);
        }
        return all;
    }

    QTemporaryDir folder;
    QTemporaryDir inputs;
};

TEST_F(SecretsEndToEndTest, NoCommandEverShowsOrWritesAPassword)
{
    // The passwords are compared as UTF-8 bytes because the output and the files are collected as
    // raw bytes.
    const QByteArray password = demo().password.toUtf8();
    const QByteArray role = demo().rolePassword.toUtf8();
    const QString settings = demo().settingsPath;
    // The wrong password is the right one with a word in front. A message that echoes the refused
    // value would therefore contain the real password, and the search at the end would find it.
    const QString wrongPassword = writeSettings(QStringLiteral("wrong-password.ini"),
                                                QStringLiteral("Wrong") + demo().password, demo().rolePassword);
    const QString wrongRole =
        writeSettings(QStringLiteral("wrong-role.ini"), demo().password, QStringLiteral("WRONG") + demo().rolePassword);
    // Built from the role password in lower case, a hyphen and the database password, so an error
    // that quotes this value is caught by the search for either of them.
    const QString malformedRole = writeSettings(QStringLiteral("malformed-role.ini"), demo().password,
                                                demo().rolePassword.toLower() + QStringLiteral("-") + demo().password);
    // The host program's connection text, one NAME=value pair per CR LF line. It carries no role
    // password; the host runs get a settings file through the environment instead.
    const QByteArray connection = "SERVER NAME=" + demo().hostPath.toUtf8()
        + "\r\nUSER NAME=" + demo().userName.toUtf8() + "\r\nPASSWORD=" + password + "\r\nDEFAULT COMPANY=1\r\n";
    const QString goodConnection = writeFile(inputs.filePath(QStringLiteral("conn.txt")), connection);
    // The replacement works on a copy because QByteArray::replace changes the array it is called
    // on. Putting an x in front keeps the real password inside the wrong one, as in the settings
    // files above.
    const QString badConnection =
        writeFile(inputs.filePath(QStringLiteral("bad-conn.txt")),
                  QByteArray(connection).replace("PASSWORD=" + password, "PASSWORD=x" + password));
    const QString line = QString::number(demo().summary.busyLineId);
    const QString day = demo().summary.busyDay.toString(Qt::ISODate);
    // Only the path is fixed here. The file is written after the table is built and before the
    // loop that uses it.
    const QString rows = path(QStringLiteral("rows.csv"));

    const QStringList rowsArguments{"rows", "--settings", settings, "--version", "8", "--line",
                                    line,   "--date",     day,      "--mode",    "0", "--legends"};
    // Several cases put a password where an error could quote it: the role statements carry it in
    // the SQL text, and "pdf bad rows" hands the settings file over as if it were rows. Cases that
    // write to never.pdf are all expected to fail.
    const std::vector<SecretRun> runs{
        {"sql", false, {"sql", "--settings", settings, "select user, sysdate from dual"}, true},
        {"sql role statement",
         false,
         {"sql", "--settings", settings, "set role DUVRA_USER identified by " + demo().rolePassword},
         true},
        {"sql wrong role statement",
         false,
         {"sql", "--settings", settings, "set role DUVRA_USER identified by WRONG" + demo().rolePassword},
         false},
        {"sql database error", false, {"sql", "--settings", settings, "select * from no_such_table"}, false},
        {"sql translator error", false, {"sql", "--settings", settings, "select 'open from dual"}, false},
        {"sql wrong password", false, {"sql", "--settings", wrongPassword, "select 1 from dual"}, false},
        {"sql wrong role", false, {"sql", "--settings", wrongRole, "select 1 from dual"}, false},
        {"sql malformed role", false, {"sql", "--settings", malformedRole, "select 1 from dual"}, false},
        {"rows json",
         false,
         {"rows", "--settings", settings, "--version", "6", "--line", line, "--date", day, "--mode", "1", "--format",
          "json"},
         true},
        {"rows wrong password", false, QStringList(rowsArguments).replaceInStrings(settings, wrongPassword), false},
        {"report pdf",
         false,
         {"report", "--settings", settings, "--version", "8", "--line", line, "--date", day, "--out",
          path(QStringLiteral("r01.pdf"))},
         true},
        {"report archive",
         false,
         {"report", "--settings", settings, "--version", "6", "--line", line, "--date", day, "--out",
          path(QStringLiteral("r01.raf"))},
         true},
        {"report wrong role",
         false,
         {"report", "--settings", wrongRole, "--version", "8", "--line", line, "--date", day, "--out",
          path(QStringLiteral("never.pdf"))},
         false},
        {"report unknown line",
         false,
         {"report", "--settings", settings, "--version", "8", "--line", "999999", "--date", day, "--out",
          path(QStringLiteral("never.pdf"))},
         false},
        {"pdf",
         false,
         {"pdf", "--version", "8", "--rows", rows, "--legends", rows, "--out", path(QStringLiteral("rows.pdf"))},
         true},
        {"pdf bad rows",
         false,
         {"pdf", "--version", "8", "--rows", settings, "--out", path(QStringLiteral("never.pdf"))},
         false},
        // The lookup dialogs connect before any window shows; a run that reaches the window is
        // driven by keys in the lookup tests.
        {"lookup wrong password",
         false,
         {"lookup", "--settings", wrongPassword, "select descricao from linha_producao"},
         false},
        {"lookup wrong role",
         false,
         {"lookup", "--settings", wrongRole, "select descricao from linha_producao"},
         false},
        {"host", true, {goodConnection, "--company", "1"}, true},
        {"host wrong password", true, {badConnection, "--company", "1"}, false},
        {"host wrong role", true, {"--connect", goodConnection}, false},
    };

    // Collects the output and error text of the runs and later the files they leave, so that one
    // search at the end covers everything.
    QByteArray produced;
    {
        // This run comes first and has to succeed, because the pdf case in the table reads its
        // output as both rows and legends.
        const ToolRun run = demotest::runTool(rowsArguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        writeFile(rows, run.out);
        produced += run.out + run.err;
    }
    for (const SecretRun& secretRun : runs) {
        // Adds the name of the run to the failures reported inside the loop, which would otherwise
        // all point at the same lines.
        SCOPED_TRACE(secretRun.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the lookup and host runs create their windows on a machine
        // without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The "host wrong role" case differs from a good run only in this variable, since its
        // connection file is the valid one. The name is wrapped in QLatin1String because comparing
        // two char pointers would compare addresses and not text.
        environment.insert(QStringLiteral("R01_SETTINGS"),
                           QLatin1String(secretRun.what) == QLatin1String("host wrong role") ? wrongRole : settings);
        // The host program is given the module library to load ahead of the case's own arguments;
        // the tool takes its arguments as they are. Both run in the same environment and with the
        // same limit.
        const ToolRun run = secretRun.host
            ? demotest::runProgram(QStringLiteral(R01_HOST_PROGRAM),
                                   QStringList{QStringLiteral("--library"), QStringLiteral(R01_MODULE_LIBRARY)}
                                       + secretRun.arguments,
                                   environment, {}, 120000)
            : demotest::runProgram(QStringLiteral(R01_TOOL_PATH), secretRun.arguments, environment, {}, 120000);
        EXPECT_FALSE(run.crashed);
        // Only zero against non-zero is compared, so a case that fails for another reason than its
        // name says still counts as the expected failure.
        EXPECT_EQ(run.exitCode == 0, secretRun.succeeds) << run.err.toStdString();
        produced += run.out + run.err;
    }
    // The folder is read after the last run, so the PDFs, archives and rows written by all the
    // cases are searched together.
    produced += filesUnder(folder.path());
    // Looks for logs in LogPDV beside each program. Logs left there by earlier runs are searched
    // as well, and if both programs share a directory the same files are merely read twice.
    for (const char* program : {R01_TOOL_PATH, R01_HOST_PROGRAM}) {
        const QString logs = QFileInfo(QString::fromUtf8(program)).dir().filePath(QStringLiteral("LogPDV"));
        produced += filesUnder(logs);
    }
    // Without this, runs that printed nothing would pass the searches below simply because there
    // was nothing to find.
    ASSERT_TRUE(produced.contains("page(s)")); // the runs did produce their output

    // The check is on a bool, so a failure prints the message and not the collected bytes, which
    // keeps the password out of the test's own output.
    EXPECT_FALSE(produced.contains(password)) << "the database password was shown or written";
    EXPECT_FALSE(produced.contains(role)) << "the role password was shown or written";
    // The lower-case form is searched for separately because the byte search is case-sensitive and
    // the malformed settings file holds the role password in lower case.
    EXPECT_FALSE(produced.contains(demo().rolePassword.toLower().toUtf8())) << "the role password was shown or written";
}

} // namespace
