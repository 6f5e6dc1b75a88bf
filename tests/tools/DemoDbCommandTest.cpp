/*
 * Runs `r01 demo-db` in temporary folders and checks what it leaves on disk. A good run must
 * create the database and a settings file that the application's own DeploymentSettings can read,
 * with the passwords found nowhere else. The other two suites are tables of refusals: an existing
 * file must survive and its partner must not appear, and wrong arguments must leave the folder
 * empty. The small scale keeps the runs that reach the database work short.
 */
#include "DemoTestDatabase.h"
#include "ToolProcess.h"

#include "data/DeploymentSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>

namespace {

using demotest::runTool;
using demotest::ToolRun;

// Gives an empty array both for an empty file and for one that cannot be opened, so callers must
// check for content where the difference matters.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns 0xFFFF when the file cannot be examined. That lies outside 0 to 0777, so a missing file
// can never pass for one with the expected permissions.
unsigned permissionBits(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0xFFFF;
    return info.st_mode & 0777U;
}

TEST(DemoDbCommandTest, WritesTheDatabaseAndOwnerOnlySettingsWithoutShowingASecret)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder does not exist yet, so the run has to create it. Its spaces and comma must also
    // survive the way into the settings file and back, which the comparison of database() below
    // shows.
    const QString out = QDir(folder.path()).filePath(QStringLiteral("new folder, with comma"));
    const ToolRun run = runTool({QStringLiteral("demo-db"), QStringLiteral("--out"), out, QStringLiteral("--seed"),
                                 QStringLiteral("3"), QStringLiteral("--scale"), QStringLiteral("0.001")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    for (const char* word :
         {"companies 4", "production lines 8", "slaughter days", "lots", "permits", "animals", "file size"})
        EXPECT_TRUE(run.out.contains(word)) << word << " missing from\n" << run.out.toStdString();

    const QString hostPath = QDir(out).filePath(QStringLiteral("host.db"));
    const QString settingsPath = QDir(out).filePath(QStringLiteral("r01.ini"));
    // Read and write for the owner and nothing for group or others, since the file holds passwords
    // in a form the settings class can give back.
    EXPECT_EQ(permissionBits(settingsPath), 0600U);

    const data::DeploymentSettings settings = data::DeploymentSettings::fromFile(settingsPath);
    ASSERT_TRUE(settings.problem().isEmpty()) << settings.problem().toStdString();
    EXPECT_EQ(settings.driverId(), QStringLiteral("SQLite"));
    EXPECT_EQ(settings.database(), QFileInfo(hostPath).absoluteFilePath());
    EXPECT_FALSE(settings.userName().isEmpty());
    EXPECT_GE(settings.password().size(), 16);
    const QString rolePassword = settings.rolePasswordForSetRole();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z0-9]{29}$")).match(rolePassword).hasMatch());

    // The passwords are in the settings file and nowhere else: not printed, not in the database.
    const QByteArray database = readAll(hostPath);
    // Guards the search below: readAll() returns an empty array on failure, and an empty array
    // would contain no password either.
    EXPECT_GT(database.size(), 100000);
    for (const QString& secret : {settings.password(), rolePassword}) {
        EXPECT_FALSE(run.out.contains(secret.toUtf8()));
        EXPECT_FALSE(database.contains(secret.toUtf8()));
    }
}

// The two names are the pair of files the command writes. Each row puts one in place beforehand
// and watches for the other.
struct ExistingCase {
    const char* existing; // the file that is already there
    const char* absent; // the file the run must not create
};

void PrintTo(const ExistingCase& c, std::ostream* os)
{
    *os << c.existing;
}

class DemoDbRefusalTest : public testing::TestWithParam<ExistingCase> {};

TEST_P(DemoDbRefusalTest, RefusesToReplaceAnExistingFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = QDir(folder.path()).filePath(QLatin1String(GetParam().existing));
    {
        // The inner block closes the file, so its text is on disk before the tool starts and can
        // be compared afterwards.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const ToolRun run = runTool({QStringLiteral("demo-db"), QStringLiteral("--out"), folder.path(),
                                 QStringLiteral("--scale"), QStringLiteral("0.001")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errorIsOneLine()) << run.err.toStdString();
    EXPECT_TRUE(run.errorLine().contains(QStringLiteral("already exists"))) << run.err.toStdString();
    EXPECT_EQ(readAll(existing), QByteArray("keep me"));
    // That the partner file is missing too shows that both names are checked before either is
    // written.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QLatin1String(GetParam().absent))));
}

// Both directions are needed: a check on only the first file written would pass one row and fail
// the other.
INSTANTIATE_TEST_SUITE_P(Files, DemoDbRefusalTest,
                         testing::Values(ExistingCase{"host.db", "r01.ini"}, ExistingCase{"r01.ini", "host.db"}));

struct UsageCase {
    const char* what;
    QStringList arguments;
    const char* message;
};

void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.what;
}

// GoogleTest runs the suite once per row, and each run has a fresh folder to stand in for @DIR.
class DemoDbUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(DemoDbUsageTest, RefusesWrongArgumentsWithOneLine)
{
    QTemporaryDir folder;
    QStringList arguments{QStringLiteral("demo-db")};
    // The table is built before any temporary folder exists, so its rows carry the marker @DIR,
    // replaced here when it is the whole argument.
    for (const QString& argument : GetParam().arguments)
        arguments << (argument == QLatin1String("@DIR") ? folder.path() : argument);
    const ToolRun run = runTool(arguments);
    EXPECT_EQ(run.exitCode, 2) << GetParam().what;
    EXPECT_TRUE(run.errorIsOneLine()) << run.err.toStdString();
    EXPECT_TRUE(run.errorLine().contains(QLatin1String(GetParam().message))) << run.err.toStdString();
    // A refusal must come before any file is created, even when --out itself is valid.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// A scale of 0 is a number and is refused all the same, with the same words as "big"; a seed of -1
// fails because of its sign.
INSTANTIATE_TEST_SUITE_P(
    Arguments, DemoDbUsageTest,
    testing::Values(UsageCase{"no folder", {}, "expected --out DIR"},
                    UsageCase{"scale not a number", {"--out", "@DIR", "--scale", "big"}, "--scale: expected a number"},
                    UsageCase{"scale zero", {"--out", "@DIR", "--scale", "0"}, "--scale: expected a number"},
                    UsageCase{"negative seed", {"--out", "@DIR", "--seed", "-1"}, "--seed: expected a whole number"},
                    UsageCase{"unknown option", {"--out", "@DIR", "--password", "x"}, "Unknown option"},
                    UsageCase{"stray argument", {"--out", "@DIR", "extra"}, "unexpected argument"}));

} // namespace
