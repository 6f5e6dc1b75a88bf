// r01 report when the world fails under a run that has started: a table of the database
// damaged where only the last statement reads it, and an output file the system stops growing.
// The run ends with one line and a non-zero exit, the earlier file of that name is kept, and
// the same command works once the fault is gone.

#include "DemoTestDatabase.h"
#include "ToolProcess.h"

#include "r01/DemoSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <vector>

namespace {

using demotest::DemoTestDatabase;
using demotest::ToolRun;

const QByteArray kEarlierFile = "the report written yesterday";

// The sanitary-slaughter reasons are read only by the rejection-reason legend, which the
// summary band opens after every detail page is made: garbage in that table's first page
// leaves every earlier statement working.
void damageTheLegendsLastTable(const QString& database)
{
    const QString name = QStringLiteral("damage");
    qint64 offset = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(database);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("pragma page_size")) && query.next());
        const qint64 pageSize = query.value(0).toLongLong();
        ASSERT_TRUE(query.exec(QStringLiteral("select rootpage from sqlite_master "
                                              "where name = 'DUVRA_PEC.MOTIVO_ABATE_SANITARIO'"))
                    && query.next());
        offset = (query.value(0).toLongLong() - 1) * pageSize;
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(QByteArray(4096, '\xff')), 4096);
}

// After fork, in the tool's process: files may not grow past 40 KB (a 12-page report is
// about 128 KB), and the signal that would kill the process for trying is ignored, so a write
// fails as on a full disk.
void limitFileSize()
{
    constexpr rlim_t kLimit = 40 * 1024;
    const rlimit limit{kLimit, kLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
}

struct FaultCase {
    const char* name;
    const char* out;
    std::function<void(const QString& database)> damage; // on the run's own database copy
    std::function<void()> inChild;
    std::vector<const char*> words;
};

class ReportCommandFaultsTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override
    {
        demotest::ensureApplication();
        ASSERT_TRUE(folder.isValid());
        database = folder.filePath(QStringLiteral("host.db"));
        ASSERT_TRUE(QFile::copy(demo().hostPath, database));
        settings = folder.filePath(QStringLiteral("r01.ini"));
        r01tool::DemoSettingsFile{database, demo().userName, demo().password, demo().rolePassword}.write(settings);
        output = QDir(folder.path()).filePath(QString::fromLatin1(GetParam().out));
        QFile earlier(output);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(kEarlierFile);
    }

    QStringList arguments() const
    {
        return {QStringLiteral("report"),
                QStringLiteral("--settings"),
                settings,
                QStringLiteral("--version"),
                QStringLiteral("8"),
                QStringLiteral("--line"),
                QString::number(demo().summary.busyLineId),
                QStringLiteral("--date"),
                demo().summary.busyDay.toString(Qt::ISODate),
                QStringLiteral("--out"),
                output};
    }

    QByteArray outputBytes() const
    {
        QFile file(output);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static const DemoTestDatabase& demo() { return DemoTestDatabase::shared(); }

    QTemporaryDir folder;
    QString database;
    QString settings;
    QString output;
};

TEST_P(ReportCommandFaultsTest, EndsWithOneLineKeepsTheEarlierFileAndWorksOnceMended)
{
    const FaultCase& fault = GetParam();
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);
    if (fault.damage)
        fault.damage(database);

    const ToolRun failed = demotest::runTool(arguments(), fault.inChild);
    EXPECT_FALSE(failed.crashed) << failed.err.toStdString();
    EXPECT_EQ(failed.exitCode, 1) << failed.err.toStdString();
    EXPECT_TRUE(failed.errorIsOneLine()) << failed.err.toStdString();
    for (const char* word : fault.words)
        EXPECT_TRUE(failed.errorLine().contains(QString::fromUtf8(word)))
            << word << " not in " << failed.err.toStdString();
    EXPECT_EQ(outputBytes(), kEarlierFile);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before) << "a partly written file was left behind";

    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QFile::copy(demo().hostPath, database));
    const ToolRun mended = demotest::runTool(arguments());
    ASSERT_EQ(mended.exitCode, 0) << mended.err.toStdString();
    EXPECT_TRUE(mended.out.contains(" page(s)")) << mended.out.toStdString();
    EXPECT_NE(outputBytes(), kEarlierFile);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReportCommandFaultsTest,
    ::testing::Values(FaultCase{"damagedTableReadByTheSummary",
                                "R01.pdf",
                                damageTheLegendsLastTable,
                                {},
                                {"database disk image is malformed", "select t.motivo"}},
                      FaultCase{"pdfStopsGrowing", "R01.pdf", {}, limitFileSize, {"R01.pdf", "File too large"}},
                      FaultCase{"archiveStopsGrowing", "R01.raf", {}, limitFileSize, {"R01.raf", "File too large"}}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

} // namespace
